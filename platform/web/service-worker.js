// platform/web/service-worker.js -- the site's service worker (sw.js): keeps the magazine's files, so that after
// one visit it starts and reads with no connection. platform/web/finish-site writes its list and version.
'use strict';
const Cache = `quorvane-${Version}`;

self.addEventListener('install', (e) => {
    e.waitUntil(caches.open(Cache).then((c) => c.addAll(Files)).then(() => self.skipWaiting()));
});

// An older version's files go once this one holds all of its own.
self.addEventListener('activate', (e) => {
    e.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quorvane-') && k !== Cache)
            .map((k) => caches.delete(k))))
        .then(() => self.clients.claim()));
});

// The kept files first, the server for the rest (the replay tool and its scripts, ?replay= pages).
self.addEventListener('fetch', (e) => {
    const request = e.request;
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (request.method !== 'GET' || url.origin !== scope.origin || url.search ||
        !url.pathname.startsWith(scope.pathname))
        return;
    const name = url.pathname.slice(scope.pathname.length) || 'index.html';
    if (!Files.includes(name))
        return;
    e.respondWith(caches.open(Cache).then((c) => c.match(name)).then((kept) => kept || fetch(request)));
});
