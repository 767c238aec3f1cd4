// The page's figures in headless chromium: open time against a page holding one text box, and
// the CSV pipeline on a large generated file against the batch tool. Reported, never failing.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {avvia} from '../../../tests/web/browser/lib/browser.mjs';
import {intercettaScaricamenti} from '../../../tests/web/browser/lib/pagina.mjs';
import {BUILD_DIR, PAGINA, VERIFICA_CLI} from '../../../tests/web/browser/lib/percorsi.mjs';

const APERTURE = Number(process.env.SOSTRA_BENCH_APERTURE ?? 15);
const RIGHE = Number(process.env.SOSTRA_BENCH_RIGHE ?? 1000000);
const cartella = path.join(BUILD_DIR, 'web-bench');
fs.mkdirSync(cartella, {recursive: true});

const mediana = (valori) => {
    const ordinati = [...valori].sort((a, b) => a - b);
    const meta = Math.floor(ordinati.length / 2);
    return ordinati.length % 2 ? ordinati[meta] : (ordinati[meta - 1] + ordinati[meta]) / 2;
};

function paginaMinima() {
    const file = path.join(cartella, 'una-casella.html');
    fs.writeFileSync(file, '<!doctype html><html lang="it"><meta charset="utf-8"><title>Una casella' +
        '</title><body><input id="txtAltzSez" aria-label="Altezza"><script>' +
        'document.getElementById("txtAltzSez").focus();document.body.dataset.pronto="1";' +
        '</script></body></html>');
    return pathToFileURL(file).href;
}

async function tempoApertura(browser, url) {
    const page = await browser.newPage();
    const inizio = performance.now();
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => document.body?.dataset.pronto === '1', {polling: 'mutation'});
    const tempo = performance.now() - inizio;
    await page.close();
    return tempo;
}

function csvGrande() {
    const file = path.join(cartella, `pilastri-${RIGHE}.csv`);
    if (!fs.existsSync(file)) {
        const righe = ['Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm'];
        const rbk = ['Rbk 200', 'Rbk 250', 'Rbk 300', 'Rbk 400'];
        const ferri = ['Feb32K', 'Feb38K', 'Feb44K'];
        for (let i = 0; i < RIGHE; i += 1) {
            righe.push(`P${i};${25 + (i % 40)};${30 + (i % 25)};${rbk[i % 4]};${4 + (i % 12)};` +
                       `${12 + 2 * (i % 6)};${ferri[i % 3]};${50 + (i % 150)},${i % 10}`);
        }
        fs.writeFileSync(file, `${righe.join('\r\n')}\r\n`);
    }
    return file;
}

const browser = await avvia('chromium', 'it-IT');
try {
    const urlPagina = pathToFileURL(PAGINA).href;
    const urlMinima = paginaMinima();
    await tempoApertura(browser, urlPagina);  // a first opening warms the disk cache
    const pagina = [];
    const minima = [];
    for (let i = 0; i < APERTURE; i += 1) {
        pagina.push(await tempoApertura(browser, urlPagina));
        minima.push(await tempoApertura(browser, urlMinima));
    }
    const [mp, mm] = [mediana(pagina), mediana(minima)];
    console.log(`open to pronto, median of ${APERTURE}: page ${mp.toFixed(1)} ms, ` +
                `one text box ${mm.toFixed(1)} ms, ratio ${(mp / mm).toFixed(2)} (aim <= 2)`);

    const file = csvGrande();
    const uscita = path.join(cartella, 'nativo-verificato.csv');
    const inizioNativo = performance.now();
    try {
        execFileSync(VERIFICA_CLI, ['--locale', 'it_IT.UTF-8', '-o', uscita, file], {stdio: 'ignore'});
    } catch (fallito) {
        if (fallito.status === null || fallito.status > 2) {
            throw fallito;
        }
    }
    const tempoNativo = performance.now() - inizioNativo;

    const page = await browser.newPage();
    await page.goto(urlPagina);
    await page.waitForFunction(() => document.body?.dataset.pronto === '1');
    await intercettaScaricamenti(page);
    const prima = await page.metrics();
    const inizioPagina = performance.now();
    await (await page.$('#scegli-csv')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('msgbox')?.open === true,
                               {timeout: 600000, polling: 200});
    const tempoPagina = performance.now() - inizioPagina;
    const dopo = await page.metrics();
    const dimensione = await page.evaluate(() => window.__scaricati[0]?.blob?.size ?? -1);
    await page.close();
    const mb = (n) => (n / 1048576).toFixed(1);
    console.log(`CSV ${RIGHE} rows (${mb(fs.statSync(file).size)} MB): page ${tempoPagina.toFixed(0)} ms, ` +
                `batch tool ${tempoNativo.toFixed(0)} ms, ratio ` +
                `${(tempoPagina / tempoNativo).toFixed(2)} (aim <= 3); output page ${mb(dimensione)} MB, ` +
                `tool ${mb(fs.statSync(uscita).size)} MB`);
    console.log(`page JS heap used before ${mb(prima.JSHeapUsedSize)} MB, after ` +
                `${mb(dopo.JSHeapUsedSize)} MB (total ${mb(prima.JSHeapTotalSize)} -> ` +
                `${mb(dopo.JSHeapTotalSize)} MB)`);
} finally {
    await browser.close();
}
