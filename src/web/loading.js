// The game's three downloads, watched: the script, then the WebAssembly and the data it asks
// for. One that fails (an error from the server, a connection cut) or stops arriving (no
// byte of any of them for a while) is named to the player, who may try again; a stopped one
// that arrives after all is forgiven. Without this a failed download leaves the page
// loading for ever.
var loading = (function () {
  var stallMs = 6000;  // nothing arrived for this long: the download has stopped
  var pollMs = 500;
  var script = 'vorlin.js', wasm = 'vorlin.wasm', data = 'vorlin.data';
  var names = {};
  names[script] = 'its script';
  names[wasm] = 'its WebAssembly';
  names[data] = 'its pictures and sounds';
  var connectionFailed = 'The connection failed, or the server does not have the file.';

  var arrived = {};  // file -> bytes so far
  var done = {};     // file -> true once all of it is there
  var report = null;  // { failed(what, why), stalled(what, why), resumed() } from the page
  var over = false;   // a failure was told, or everything arrived
  var lastTotal = -1, lastChange = 0, stalled = false, poll = null;

  function what(file) { return names[file] + ' (' + file + ')'; }

  function fail(file, why) {
    if (over) return;
    over = true;
    clearInterval(poll);
    report.failed('Vorlin could not download ' + what(file) + '.', why);
  }

  // The data comes by Emscripten's own request, which tells of its progress here.
  function dataSoFar() {
    var downloads = Module.dataFileDownloads, loaded = 0, all = !!downloads;
    for (var url in downloads || {}) {
      loaded += downloads[url].loaded;
      all = all && downloads[url].loaded >= downloads[url].total;
    }
    arrived[data] = loaded;
    done[data] = all || !!Module.calledRun;
  }

  // The files still on their way: the script alone until it is there, which asks for the rest.
  function waitingFor() {
    if (!done[script]) return [script];
    return [wasm, data].filter(function (file) { return !done[file]; });
  }

  function check() {
    dataSoFar();
    var waiting = waitingFor();
    if (!waiting.length) {
      over = true;
      clearInterval(poll);
      if (stalled) report.resumed();
      return;
    }
    var total = 0, now = performance.now();
    for (var file in arrived) total += arrived[file];
    if (total !== lastTotal) {
      lastTotal = total;
      lastChange = now;
      if (stalled) report.resumed();
      stalled = false;
    } else if (!stalled && now - lastChange >= stallMs) {
      stalled = true;
      report.stalled('The download of ' + waiting.map(what).join(' and ') + ' has stopped.',
                     'Nothing has arrived for ' + stallMs / 1000 + ' seconds: the connection may be down.');
    }
  }

  // Emscripten's request for the data throws where it fails, naming the file.
  function uncaught(text) {
    if (!over && String(text).indexOf(data) >= 0)
      fail(data, /NetworkError/.test(text) ? 'The connection failed.' : connectionFailed);
  }
  window.addEventListener('error', function (event) { uncaught(event.message); });
  window.addEventListener('unhandledrejection', function (event) { uncaught(event.reason); });

  // The WebAssembly's bytes are counted on their way to the compiler, which takes them as
  // they come.
  function counted(file, response) {
    if (typeof TransformStream !== 'function') return response;
    var count = new TransformStream({
      transform: function (chunk, out) {
        arrived[file] += chunk.byteLength;
        out.enqueue(chunk);
      }
    });
    return new Response(response.body.pipeThrough(count), { headers: { 'Content-Type': 'application/wasm' } });
  }

  function compile(response, imports) {
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }

  return {
    // Loads the script, which goes on to load the rest, and tells the page of any trouble.
    start: function (page) {
      report = page;
      [script, wasm, data].forEach(function (file) { arrived[file] = 0; });
      lastChange = performance.now();
      poll = setInterval(check, pollMs);
      var tag = document.createElement('script');
      tag.src = script;
      tag.onload = function () {
        arrived[script] = 1;
        done[script] = true;
      };
      tag.onerror = function () { fail(script, connectionFailed); };
      document.body.appendChild(tag);
    },
    // Emscripten's hook for fetching and starting the WebAssembly.
    instantiateWasm: function (imports, receive) {
      fetch(wasm, { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw { why: 'The server answered ' + response.status + '.' };
        return compile(counted(wasm, response), imports);
      }).then(function (result) {
        done[wasm] = true;
        receive(result.instance, result.module);
      }, function (error) {
        fail(wasm, error.why || (error instanceof WebAssembly.CompileError ? 'It arrived damaged.' : 'The connection failed.'));
      });
      return {};
    }
  };
})();
