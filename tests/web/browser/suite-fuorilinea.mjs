// The page as an installed web app: served over http it adds its manifest and registers its
// service worker, which then serves it with the network gone; opened from disk it does neither.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {CASI} from './casi.mjs';
import {avvia} from './lib/browser.mjs';
import {BUILD_DIR} from './lib/percorsi.mjs';
import {serviCartella} from './lib/servitore.mjs';
import {calcolaEConfronta, erroriPagina, nuovaPagina} from './suite.mjs';

const PRONTA = () => document.body?.dataset.pronto === '1';

function statoWorker(page) {
    return page.evaluate(async () => {
        const registrazioni = await navigator.serviceWorker?.getRegistrations?.().catch(() => []) ?? [];
        return {
            manifesto: document.querySelector('link[rel="manifest"]')?.getAttribute('href') ?? null,
            registrazioni: registrazioni.length,
            controllore: navigator.serviceWorker?.controller?.scriptURL ?? null,
        };
    });
}

export function suiteFuoriLinea(nomeBrowser, lingua) {
    describe(`${nomeBrowser} ${lingua}: the page offline`, () => {
        let browser;
        let servitore;
        before(async () => {
            browser = await avvia(nomeBrowser, lingua);
            servitore = await serviCartella(path.join(BUILD_DIR, 'web'));
        });
        after(async () => {
            await browser?.close();
            await servitore?.chiudi();
        });

        test('served over http it installs its worker, which serves it with the network gone',
             async () => {
                 const page = await browser.newPage();
                 page.on('pageerror', (errore) => erroriPagina.push(`${errore.message}`));
                 try {
                     await page.goto(`${servitore.origine}/Sostra%202000.html`, {waitUntil: 'load'});
                     await page.waitForFunction(PRONTA, {timeout: 20000});
                     const attivo = await page.evaluate(async () => {
                         const registrazione = await navigator.serviceWorker.ready;
                         return registrazione.active?.scriptURL ?? null;
                     });
                     assert.equal(attivo, `${servitore.origine}/sostra2000-sw.js`);
                     assert.equal((await statoWorker(page)).manifesto, 'sostra2000.webmanifest');
                     // Chromium reads the manifest for itself; firefox, which installs no web
                     // apps on the desktop, only through the worker, which keeps it.
                     assert.ok(servitore.richieste.includes('/sostra2000.webmanifest'),
                               `the manifest asked for: ${servitore.richieste.join(', ')}`);

                     await page.reload({waitUntil: 'load'});
                     await page.waitForFunction(PRONTA, {timeout: 20000});
                     assert.equal((await statoWorker(page)).controllore, attivo,
                                  'reloaded, the page is in the worker\'s hands');

                     // No network and no server: only the worker's cache can give the page.
                     await servitore.chiudi();
                     await page.setOfflineMode(true);
                     await page.reload({waitUntil: 'load'});
                     await page.waitForFunction(PRONTA, {timeout: 20000}).catch(async () => {
                         assert.fail(`offline, the page did not come up: ${page.url()} shows ` +
                                     `"${await page.evaluate(() => document.body?.innerText.slice(0, 200))}"`);
                     });
                     assert.equal((await statoWorker(page)).controllore, attivo);
                     await calcolaEConfronta(page, lingua, CASI[0]);
                 } finally {
                     await page.setOfflineMode(false).catch(() => {});
                     await page.close();
                 }
             });

        test('opened from disk it has no manifest and registers no worker', async () => {
            const {page, conto} = await nuovaPagina(browser);
            try {
                await calcolaEConfronta(page, lingua, CASI[0]);
                assert.deepEqual(await statoWorker(page),
                                 {manifesto: null, registrazioni: 0, controllore: null});
                assert.deepEqual(conto.estranei, []);
            } finally {
                await page.close();
            }
        });

        test('no page threw an uncaught error', () => {
            assert.deepEqual(erroriPagina.splice(0), []);
        });
    });
}
