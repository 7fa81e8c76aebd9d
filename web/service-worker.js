// Keeps the site for playing offline once it has loaded: everything it needs is cached at
// install and served from the cache first. A new version of the site gets a new cache name.
"use strict";
const kCache = "knockabout-@VERSION@";
const kFiles = ["./", "index.html", "knockabout.js", "knockabout.wasm", "knockabout.data", "manifest.webmanifest",
                "icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith("knockabout-") && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The game's options ride in the query string; the page itself is the same file.
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)));
});
