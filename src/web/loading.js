// The game's three downloads, fetched by the page itself, all at once, and watched: the
// script, the WebAssembly (compiled as it streams in) and the data, which Emscripten then takes
// from here instead of fetching them again. Every byte of the three counts on the bar. One that
// fails (an error from the server, a connection cut) or stops arriving (no byte of any of them
// for a while) is named to the player, who may try again; a stopped one that arrives after all
// is forgiven. Without this a failed download leaves the page loading for ever.
var loading = (function () {
  var stallMs = 6000;  // nothing arrived for this long: the download has stopped
  var pollMs = 500;
  var script = 'vorlin.js', wasm = 'vorlin.wasm', data = 'vorlin.data';
  var files = [script, wasm, data];
  var names = {};
  names[script] = 'its script';
  names[wasm] = 'its WebAssembly';
  names[data] = 'its pictures and sounds';
  var connectionFailed = 'The connection failed.';

  var arrived = {};  // file -> bytes so far
  var length = {};   // file -> bytes the server said it sends (0: it did not say)
  var done = {};     // file -> true once all of it is there
  var report = null;  // { progress(fraction), failed(what, why), stalled(what, why), resumed() }
  var over = false;   // a failure was told, or everything arrived
  var lastTotal = -1, lastChange = 0, stalled = false, poll = null;
  var wasmModule = null;  // the WebAssembly, compiled, once it is there

  function what(file) { return names[file] + ' (' + file + ')'; }

  function fail(file, why) {
    if (over) return;
    over = true;
    clearInterval(poll);
    report.failed('Vorlin could not download ' + what(file) + '.', why);
  }

  // Shown once every file's length is known, so that the bar never stands full while a file
  // has yet to start. A server that compresses gives the compressed length, or none: the bar
  // never runs back.
  function showProgress() {
    if (!files.every(function (file) { return file in length; })) return;
    var got = 0, all = 0;
    files.forEach(function (file) {
      got += arrived[file];
      all += Math.max(length[file], arrived[file]);
    });
    if (all > 0) report.progress(got / all);
  }

  // TYPE is what the copy in memory says it is: WebAssembly streams in only as
  // application/wasm, whatever type the server gave. A failure is thrown as { why }.
  function fetchCounted(file, type) {
    return fetch(file, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw { why: 'The server answered ' + response.status + '.' };
      length[file] = Number(response.headers.get('Content-Length')) || 0;
      var reader = response.body.getReader();
      var body = new ReadableStream({
        pull: function (out) {
          return reader.read().then(function (chunk) {
            if (chunk.done) {
              done[file] = true;
              return out.close();
            }
            arrived[file] += chunk.value.byteLength;
            showProgress();
            out.enqueue(chunk.value);
          });
        }
      });
      return new Response(body, { headers: { 'Content-Type': type || '' } });
    }, function () { throw { why: connectionFailed }; });
  }

  function whyOf(error) {
    if (error && error.why) return error.why;
    if (typeof WebAssembly === 'object' && error instanceof WebAssembly.CompileError) return 'It arrived damaged.';
    return connectionFailed;
  }

  function waitingFor() {
    return files.filter(function (file) { return !done[file]; });
  }

  function check() {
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

  // Compiled as it streams in, while the script and the data are still on their way: a
  // download that is read only once another arrives would look stopped meanwhile.
  function compile(response) {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }

  return {
    // Fetches the three files, runs the script once it and the data are there, and tells the
    // page of the progress and of any trouble.
    start: function (page) {
      report = page;
      files.forEach(function (file) { arrived[file] = 0; });
      lastChange = performance.now();
      poll = setInterval(check, pollMs);
      wasmModule = fetchCounted(wasm, 'application/wasm').then(compile);
      wasmModule.catch(function (error) { fail(wasm, whyOf(error)); });
      var text = fetchCounted(script).then(function (r) { return r.text(); });
      text.catch(function (error) { fail(script, whyOf(error)); });
      var bytes = fetchCounted(data).then(function (r) { return r.arrayBuffer(); });
      bytes.catch(function (error) { fail(data, whyOf(error)); });
      Promise.all([text, bytes]).then(function (got) {
        Module.getPreloadedPackage = function () { return got[1]; };
        var tag = document.createElement('script');
        tag.textContent = got[0];
        document.body.appendChild(tag);
      }, function () {});  // each failure is told above
    },
    // Emscripten's hook for starting the WebAssembly, compiled from the bytes already on their way.
    instantiateWasm: function (imports, receive) {
      wasmModule.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) { fail(wasm, whyOf(error)); });
      return {};
    }
  };
})();
