// Keeps the page's own files, so that a page installed or visited once opens without a network. The kept
// copy answers at once, and the network refreshes it behind: a new build is taken at the next visit.
'use strict';

const CACHE = 'tarvelo';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'tarvelo-core.js', 'tarvelo-core-js.js', 'tarvelo.svg',
  'manifest.webmanifest', 'tarvelo-192.png', 'tarvelo-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const fresh = fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  });
  event.waitUntil(fresh.catch(() => {}));
  event.respondWith(caches.match(request, { ignoreSearch: true })
    .then((kept) => kept || fresh)
    .catch(() => Response.error()));
});
