// The page's service worker: keeps this build's page, wasm, scripts, data and fonts (the list comes
// from pack-site.py) and every level picture or music file already fetched, so the game plays with no
// network after the first visit. A new build (a new version) is kept whole before it takes over; the
// old build's cache then goes. The page itself is asked of the network first (a new build shows at
// once when online); the files with a hash in their name never change and come from the cache.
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
    event.respondWith(fetch(request).then(function (response) { return keepAnswer(new Request('./'), response); })
      .catch(function () { return caches.match('./'); }));
    return;
  }
  event.respondWith(caches.match(request).then(function (kept) {
    return kept || fetch(request).then(function (response) { return keepAnswer(request, response); });
  }));
});
