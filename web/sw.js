// Keeps the whole site in the browser's cache so the game plays offline after one visit.
// scripts/web stamps the version with a digest of the site, so a new build replaces the copy.
const CACHE = 'onematch-@ONEMATCH_SITE_VERSION@';
const FILES = ['./', 'index.html', 'onematch.js', 'onematch.wasm', 'onematch.data',
               'onematch-atlases.js', 'onematch-atlases.data', 'manifest.webmanifest', 'icon.png'];
// The print pictures (a few MB), which only printing needs: fetched after the rest, and not
// waited for, so that the game is ready offline first.
const PRINT_FILES = [@ONEMATCH_PRINT_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('onematch-') && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim())
    .then(() => {
      caches.open(CACHE).then((cache) => Promise.all(PRINT_FILES.map((file) =>
        cache.match(file).then((hit) => hit || cache.add(file))))).catch(() => {});
    }));
});

// Cache first: the site changes only with a new build, which brings a new cache name.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  // A print picture fetched before the worker had it is kept on the way past.
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit ||
    fetch(event.request).then((response) => {
      if (response.ok && /\/print\/theme\d+\.png$/.test(new URL(event.request.url).pathname)) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })));
});
