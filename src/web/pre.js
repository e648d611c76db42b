// Runs before the game: brings the save folder back from the browser's lasting store
// (IndexedDB), and gives the game the one call that sends it back after every write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('vorlin: the saved game could not be read back: ' + error);
    removeRunDependency('save folder');
  });
});

// One sync at a time: a write that lands while one runs is sent by one more sync after it.
(function () {
  var running = false, again = false;
  function sync() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn('vorlin: the game could not be saved: ' + error);
      running = false;
      if (again) sync();
      else if (Module.onPersisted) Module.onPersisted();
    });
  }
  Module.persistFiles = function () {
    if (running) again = true;
    else sync();
  };
})();
