// One tab at a time plays on the browser's one save: two would each write what they hold over
// the other's progress. The tab that plays holds a Web Lock for as long as it lives (the
// browser lets go of it when the tab closes or crashes). Another tab waits for the lock, says
// why, and offers to take it over; the tab taken over stops at once and writes nothing more.
// Every tab plays where the browser has no Web Locks (a page not served securely).
var oneTab = (function () {
  var lockName = 'vorlin-save';
  var refusalDelayMs = 1000;  // a reloading tab's old page lets go of the lock within this
  var waiting = null;         // the wait for the lock, until it is granted or taken over

  // Asks for the lock and keeps it; if it is taken from this page after it was granted,
  // tells the page.
  function hold(options, granted, takenOver) {
    var held = false;
    navigator.locks.request(lockName, options, function () {
      held = true;
      granted();
      return new Promise(function () {});
    }).catch(function () {
      if (held) takenOver();
    });
  }

  return {
    // Calls granted() once this tab may play, refused() if another tab plays meanwhile.
    claim: function (granted, refused, takenOver) {
      if (!navigator.locks) return granted();
      waiting = new AbortController();
      var refusal = setTimeout(refused, refusalDelayMs);
      hold({ signal: waiting.signal }, function () {
        clearTimeout(refusal);
        granted();
      }, takenOver);
    },
    // Takes the lock from the tab that holds it, then calls granted().
    takeOver: function (granted, takenOver) {
      if (waiting) waiting.abort();
      hold({ steal: true }, granted, takenOver);
    }
  };
})();
