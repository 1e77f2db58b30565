// Keeps the page's own files, so that a page installed or visited once opens without a network. Only
// they are answered, from the copy of this build; every other address of the site goes to the network
// untouched. The build writes its name below (a hash of its files), so a new build is a new worker: the
// browser installs it, it keeps the new files, and the copies of older builds are dropped.
'use strict';

const PREFIX = 'tarvelo-';
const CACHE = `${PREFIX}@BUILD@ ${self.registration.scope}`;
const FILES = ['./', 'index.html', 'page.css', 'core-functions.js', 'bridge.js', 'languages.js', 'language.js', 'show.js', 'layout.js', 'menu.js', 'pointer.js',
  'keys.js', 'practice.js', 'files.js', 'toolbar.js', 'page.js', 'tarvelo-core.js', 'tarvelo-core-js.js', 'tarvelo.svg',
  'manifest.webmanifest', 'tarvelo-192.png', 'tarvelo-512.png'@LANGUAGE_FILES@];
// The files' addresses without a query: the page takes one (?core=js), the file is the same.
const OWN = new Set(FILES.map((file) => new URL(file, location).href));

function own(address) {
  const url = new URL(address);
  url.search = '';
  url.hash = '';
  return OWN.has(url.href);
}

self.addEventListener('install', (event) => {
  // From the network, not the browser's HTTP cache: the files of this build.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

// The copies of older builds of this page go: the name of the first worker's, and those of this scope.
self.addEventListener('activate', (event) => {
  const older = (name) => name !== CACHE &&
    (name === 'tarvelo' || (name.startsWith(PREFIX) && name.endsWith(` ${self.registration.scope}`)));
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !own(request.url)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request))
    .catch(() => Response.error()));
});
