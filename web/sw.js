// The service worker of a published page: it keeps one whole build (the page and every file it
// loads, under their content-hashed names) in a cache named after that build, so the game opens
// without the network. A new build is taken only as a whole: the new worker stores every file
// of it before it takes over, then drops the old build's cache. The page itself is asked of the
// network first (a visit after a new build was published opens that build) and comes from the
// cache when the network fails; every other stored file comes from the cache. Requests for
// anything else (the configuration, ads, analytics) go to the network untouched.
//
// tools/publish-web.mjs fills in the build and its files; this copy is the template.
"use strict";
const build = "development";
const files = [];
const cacheName = `train-game-${build}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(["./", ...files])).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("train-game-") && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.open(cacheName).then((cache) => cache.match("./"))
      .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((stored) => stored || fetch(request)));
});
