"use strict";
// The site's service worker: on its first visit it keeps every file of the site, so that each
// page works offline afterwards. Online, a request goes to the server first and its answer
// renews the kept copy; without a network the kept copy answers. A new build has a new cache
// name (a digest of the site's files), and the old copy is dropped when it takes over.
const kCache = "zuziru-tasks-@SITE_DIGEST@";
const kFiles = [@SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(["./", ...kFiles])).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone(), file = new URL(event.request.url);
        file.search = "";  // one copy of a page whatever its language
        event.waitUntil(caches.open(kCache).then((cache) => cache.put(file.href, copy)));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true })
      .then((kept) => kept || Response.error())));
});
