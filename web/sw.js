// The page's service worker: keeps this build's page, wasm, scripts, data and first fonts (the list comes
// from pack-site.py) and every file fetched later (the sound effects, the phrase table, the other font
// cuts, the level pictures and music already seen), so the game plays with no network after the first
// visit. A new build (a new version) is kept whole before it takes over; the old build's cache then goes.
// Everything comes from the cache when it is there; the page itself is asked of the network too each
// time, for the next visit (a new build shows on the visit after the one that found it). The files
// with a hash in their name never change.
var Version = '@TANDLE_VERSION@';
var Keep = @TANDLE_KEEP@;
var Cache = 'tandle-' + Version;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Cache).then(function (cache) { return cache.addAll(Keep); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('tandle-') === 0 && name !== Cache; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function keepAnswer(request, response) {
  if (response.ok && response.type === 'basic') {
    var copy = response.clone();
    caches.open(Cache).then(function (cache) { cache.put(request, copy); });
  }
  return response;
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The kept page at once (nothing waits for the network), and a fresh copy kept for the next visit.
    var fresh = fetch(request).then(function (response) { return keepAnswer(new Request('./'), response); });
    event.waitUntil(fresh.catch(function () {}));
    event.respondWith(caches.match('./').then(function (kept) { return kept || fresh; }));
    return;
  }
  event.respondWith(caches.match(request).then(function (kept) {
    return kept || fetch(request).then(function (response) { return keepAnswer(request, response); });
  }));
});
