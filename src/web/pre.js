// Runs before the game. The save folder lives in memory while the game runs and is mirrored,
// file by file, into IndexedDB, in the layout Emscripten's IDBFS gave it (so the saves of
// earlier versions of the page carry on). Every write is sent in one transaction issued at
// once, never after a read of the store: a page that is going away still sends it. Files are
// told apart by their bytes, as two writes may land in one millisecond. Where the browser
// has no storage, or refuses it, the game plays on from memory and says so once.
var saveDir = '/save';
var saveDb = { name: '/save', version: 21, files: 'FILE_DATA' };
var lasting = {
  db: null,       // open once the saved files are back; null while nothing may be sent
  sent: {},       // path -> the bytes of its copy in the store
  stopped: false  // another tab plays now: this one writes nothing more
};

// Every storage failure comes here: the first is kept in Module.storageFailure and said once
// on the console.
function storageRefused(why) {
  if (Module.storageFailure) return;
  Module.storageFailure = String(why);
  console.warn('vorlin: progress cannot be kept in this browser: ' + Module.storageFailure);
}

function describe(error) {
  return (error && (error.name || error.message)) || String(error || 'unknown error');
}

// Some browsers throw on merely reading indexedDB (storage blocked, some private modes).
function browserStore() {
  try {
    if (typeof indexedDB === 'object' && indexedDB) return indexedDB;
  } catch (e) {
    storageRefused(describe(e));
    return null;
  }
  storageRefused('this browser offers no IndexedDB');
  return null;
}

function saveFolderNow() {
  var files = {};
  FS.readdir(saveDir).forEach(function (name) {
    var path = saveDir + '/' + name;
    if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) files[path] = FS.stat(path);
  });
  return files;
}

function sameBytes(a, b) {
  if (!a || a.length !== b.length) return false;
  for (var i = 0; i < a.length; i++)
    if (a[i] !== b[i]) return false;
  return true;
}

function restore(keys, entries) {
  keys.forEach(function (path, i) {
    var entry = entries[i];
    if (!entry || !FS.isFile(entry.mode) || path.lastIndexOf(saveDir + '/', 0) !== 0) return;
    FS.writeFile(path, entry.contents);  // a copy: the game's later appends must not change it
    FS.utime(path, entry.timestamp, entry.timestamp);
    lasting.sent[path] = entry.contents;
  });
}

// Anything that goes wrong before the saved files are all back leaves the store alone: a
// new game in memory must never be written over the one that could not be read.
function readBack(done) {
  var store = browserStore();
  if (!store) return done();
  var fail = function (error) { storageRefused(describe(error)); done(); };
  var request;
  try {
    request = store.open(saveDb.name, saveDb.version);
  } catch (e) {
    return fail(e);
  }
  request.onupgradeneeded = function () {
    var db = request.result;
    var files = db.objectStoreNames.contains(saveDb.files)
        ? request.transaction.objectStore(saveDb.files) : db.createObjectStore(saveDb.files);
    if (!files.indexNames.contains('timestamp'))
      files.createIndex('timestamp', 'timestamp', { unique: false });
  };
  request.onerror = function (event) {
    event.preventDefault();
    fail(request.error);
  };
  request.onsuccess = function () {
    var db = request.result, keys, entries;
    try {
      var reading = db.transaction(saveDb.files, 'readonly'), files = reading.objectStore(saveDb.files);
      files.getAllKeys().onsuccess = function (event) { keys = event.target.result; };
      files.getAll().onsuccess = function (event) { entries = event.target.result; };
      reading.onabort = function () { fail(reading.error); };
      reading.oncomplete = function () {
        try {
          restore(keys, entries);
        } catch (e) {
          return fail(e);
        }
        lasting.db = db;
        done();
      };
    } catch (e) {
      fail(e);
    }
  };
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(saveDir);
  addRunDependency('save folder');
  readBack(function () { removeRunDependency('save folder'); });
});

// Sends what changed in the save folder since the last send. The transaction is issued before
// this returns; a failed one is said once and the next write tries again.
Module.persistFiles = function () {
  if (!lasting.db || lasting.stopped) return;
  var now = saveFolderNow(), sent = {};
  try {
    var writing = lasting.db.transaction(saveDb.files, 'readwrite');
    var files = writing.objectStore(saveDb.files);
    Object.keys(now).forEach(function (path) {
      sent[path] = FS.readFile(path);
      if (sameBytes(lasting.sent[path], sent[path])) return;
      files.put({ timestamp: now[path].mtime, mode: now[path].mode, contents: sent[path] }, path);
    });
    Object.keys(lasting.sent).forEach(function (path) {
      if (!(path in now)) files.delete(path);
    });
    // Committed without waiting for this page's next turn, which a page going away never has.
    if (writing.commit) writing.commit();
    writing.onabort = function () {
      storageRefused(writing.error ? describe(writing.error) : 'the browser abandoned a write');
    };
    writing.oncomplete = function () { lasting.sent = sent; };
  } catch (e) {
    storageRefused(describe(e));
  }
};

// Another tab has taken the game over: what this one still holds must not overwrite it.
Module.stopStoring = function () { lasting.stopped = true; };

// A page that is hidden (a phone's switch to another app), or going away, answers as the
// desktop does to a lost focus: the run pauses and the save is written and sent.
(function () {
  function leave() {
    if (!Module.calledRun || lasting.stopped) return;
    Module._vorlin_interrupt();
    Module.persistFiles();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leave();
  });
  window.addEventListener('pagehide', leave);
  window.addEventListener('beforeunload', leave);
})();

// Browsers let sound start only in answer to a gesture, and a touch counts once it ends, not
// as it begins: Emscripten wakes its context on the first touchstart only, which on a phone
// never wakes it. Every gesture wakes a sleeping context until it runs; a tab taken over
// stays silent.
(function () {
  function wake() {
    var context = typeof AL === 'object' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (context && context.state === 'suspended' && !lasting.stopped) context.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wake, true);
  });
})();

// A file the game hands the player, saved where the browser keeps downloads.
Module.download = function (name, bytes) {
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
};
