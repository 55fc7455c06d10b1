// Keeps the whole site in the cache so that it opens and computes offline.
// The build writes the file list and a version that changes with the content
// (web/tools/stamp_worker.js); until then the template is plain JavaScript too.
'use strict';
const VERSION = '@VERSION@';
const FILES = /* @FILES@ */ [];
const CACHE = 'pocheta-' + VERSION;

self.addEventListener('install', (event) => {
  // Straight from the server: whatever the host's caching headers say, the HTTP
  // cache may hold the previous version's files, never to be stored under this name.
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then(
        // Offline, a page falls back to the kept page; anything else fails as it would.
        (hit) =>
          hit ||
          fetch(request).catch(() => (request.mode === 'navigate' ? cache.match('./') : Response.error())),
      ),
    ),
  );
});
