// Keeps the page's own files, so that a page installed or visited once opens without a network. The
// network comes first, so that a new build is taken as soon as it is there; the kept copy answers only
// where the network does not.
'use strict';

const CACHE = 'tarvelo';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'tarvelo-core.js', 'tarvelo.svg', 'manifest.webmanifest',
  'tarvelo-192.png', 'tarvelo-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
