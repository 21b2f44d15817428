// The offline copy of the page: every file of this build is kept in a cache named after the
// build, so that both editions start and play without a connection after one visit. The files
// are named by their content's hash, so a kept one is always right; the page itself is asked of
// the server first (a new build comes with it), and the kept copy answers when none does. A new
// build's worker takes over at once and drops the caches of the builds before it.
const build = /*BUILD*/ 'unpublished';
const files = /*FILES*/ [];
const cacheName = 'quadrillo-' + build;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName)
                        .then((cache) => cache.addAll(['./', ...files]))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(names.filter((n) => n.startsWith('quadrillo-') && n !== cacheName)
                                                         .map((n) => caches.delete(n))))
                        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== location.origin) return;
    if (request.mode === 'navigate') {
        const page = url.pathname === new URL('./', location.href).pathname;
        if (!page) return; // not this site's page
        event.respondWith(fetch(request).catch(() => caches.open(cacheName)
                                                    .then((cache) => cache.match('./'))
                                                    .then((kept) => kept || Response.error())));
        return;
    }
    event.respondWith(caches.open(cacheName)
                          .then((cache) => cache.match(request))
                          .then((kept) => kept || fetch(request)));
});
