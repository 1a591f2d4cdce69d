// The page's service worker: keeps this build's files for offline play. A
// new build installs its own set beside the old one and takes over only when
// the whole set is in, so a page never mixes the files of two builds; the
// old set goes once the new one is active.
"use strict";

const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = `brixolan-${BUILD}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("brixolan-") && name !== CACHE)
         .map((name) => caches.delete(name)))));
});

// A font piece that the page fetched, when a name needed it, joins the kept set.
const keepFetched = (request) => fetch(request).then((response) => {
  if (response.ok && /\.[0-9a-f]{12}\.ttf$/.test(new URL(request.url).pathname)) {
    const copy = response.clone();
    caches.open(CACHE).then((cache) => cache.put(request, copy));
  }
  return response;
});

// The page itself from the network while there is one (an update shows at
// the next visit), from the kept set when offline; every other file, whose
// name carries its content's hash, from the kept set first.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const page = request.mode === "navigate";
  event.respondWith(
    page ? fetch(request).catch(() => caches.match("brixolan.html", { ignoreSearch: true }))
         : caches.match(request).then((kept) => kept || keepFetched(request)));
});
