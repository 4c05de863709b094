// The game offline: every file of this build is kept in a cache named after the build, and
// served from there first. A new build is a new worker (the build writes its digest below):
// it fetches the new files into a cache of its own, takes over, and drops the old caches. The
// page that is running keeps the files it started with; the next start uses the new ones.
const VERSION = '@HK_VERSION@';
const FILES = ['@HK_FILES@'];
const PREFIX = 'harvest-keep-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // no-cache: the browser's own cache may still hold the last build's files.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page under any of its addresses (the folder, index.html, with the runner's options).
  const scope = new URL(self.registration.scope);
  const page = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? 'index.html' : request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
