// Keeps the game's files so that it starts without a network after one visit. The build
// fills in the files and a version made from their bytes: a new build is a new worker, which
// fetches every file afresh into a cache of its own and then deletes the old one whole, so
// that a page never mixes the files of two builds.
var version = '@VORLIN_WEB_VERSION@';
var files = '@VORLIN_WEB_FILES@'.split(';');
var cacheName = 'vorlin-' + version;

self.addEventListener('install', function (event) {
  // 'no-cache' asks the server whether the HTTP cache still holds the file it has, so the
  // files of a new build are never an old build's, yet unchanged files are not sent again.
  var requests = files.map(function (file) { return new Request(file, { cache: 'no-cache' }); });
  event.waitUntil(caches.open(cacheName)
                      .then(function (cache) { return cache.addAll(requests); })
                      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.lastIndexOf('vorlin-', 0) === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

// The game's files come from the cache, the page itself whatever its address; anything else
// goes to the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  var key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(cacheName)
                        .then(function (cache) { return cache.match(key, { ignoreSearch: true }); })
                        .then(function (kept) { return kept || fetch(request); }));
});
