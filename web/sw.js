// The offline cache: every file of this build is stored at install, and answered from the cache
// first; a new build (a new version) replaces the old cache when it takes over. Other files of
// the same site (automation scripts) are cached as they are fetched.
'use strict';
var CACHE = 'crostic-@VERSION@';
var FILES = ['./', 'index.html', 'page.css', 'page.js', 'manifest.webmanifest', 'icons/icon.svg',
             'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-192.png',
             'icons/icon-maskable-512.png', 'icons/apple-touch-icon.png',
             'crostic.js', 'crostic.wasm', 'crostic.data'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('crostic-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page's own address carries parameters (?script=...): any of them is the same page.
    var page = request.mode === 'navigate';
    return cache.match(request, {ignoreSearch: page}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && !page) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
