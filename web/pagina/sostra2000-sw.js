// Keeps the page for offline use: served from the cache first, refreshed from the network when
// there is one. The version changes with every build of the page, and the old cache goes.
const CACHE = "sostra2000-@VERSIONE@";
const RISORSE = ["./@PAGINA@", "./sostra2000.webmanifest"];

self.addEventListener("install", (evento) => {
    evento.waitUntil(
        caches
            .open(CACHE)
            .then((cache) => cache.addAll(RISORSE))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener("activate", (evento) => {
    evento.waitUntil(
        caches
            .keys()
            .then((nomi) => Promise.all(nomi.filter((n) => n.startsWith("sostra2000-") && n !== CACHE).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()),
    );
});

self.addEventListener("fetch", (evento) => {
    const richiesta = evento.request;
    if (richiesta.method !== "GET" || new URL(richiesta.url).origin !== self.location.origin) {
        return;
    }
    evento.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(richiesta, { ignoreSearch: true }).then(
                (trovata) =>
                    trovata ??
                    fetch(richiesta).then((risposta) => {
                        if (risposta.ok) {
                            cache.put(richiesta, risposta.clone());
                        }
                        return risposta;
                    }),
            ),
        ),
    );
});
