// A small static server over a folder, on 127.0.0.1 and a port the system picks: the page
// served over http, as a site would, so that it may install itself for offline use.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TIPI = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.svg': 'image/svg+xml',
};

// Resolves to {origine, richieste, chiudi()}: richieste lists every path asked for.
export async function serviCartella(cartella) {
    const radice = path.resolve(cartella);
    const richieste = [];
    const servitore = http.createServer((richiesta, risposta) => {
        const percorso = decodeURIComponent(new URL(richiesta.url, 'http://x').pathname);
        richieste.push(percorso);
        const file = path.join(radice, path.normalize(percorso));
        if (!file.startsWith(radice + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            risposta.writeHead(404).end();
            return;
        }
        risposta.writeHead(200, {
            'Content-Type': TIPI[path.extname(file)] ?? 'application/octet-stream',
            // Nothing from the browser's own cache: what works offline is the worker's doing.
            'Cache-Control': 'no-store',
        });
        fs.createReadStream(file).pipe(risposta);
    });
    await new Promise((fatto) => servitore.listen(0, '127.0.0.1', fatto));
    return {
        origine: `http://127.0.0.1:${servitore.address().port}`,
        richieste,
        chiudi: () => new Promise((fatto) => {
            servitore.closeAllConnections();
            servitore.close(() => fatto());
        }),
    };
}
