// CSV sheets through the page against the batch tool: the same bytes offered (or nothing
// offered where the tool writes nothing) and the same messages as the tool's, for hostile files
// and for a big one, during which the page must keep answering.
//
// The page offers no design column for a sheet (its menu's CSV entry checks, as the tool does
// without --progetta), so there is no design case here.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {CSV_OSTILI, INTESTAZIONE_CSV, RIGHE_GRANDI} from './csv-ostili.mjs';
import {avvia} from './lib/browser.mjs';
import {
    improntaFile, impronteScaricati, scaricamentiChromium, scriviCasuale, scriviCsvGrande,
    sorvegliaPagina, verificaConStrumento,
} from './lib/confronto-csv.mjs';
import {attendiAperto, intercettaScaricamenti, testoDi} from './lib/pagina.mjs';
import {erroriPagina, nuovaPagina} from './suite.mjs';

// The big sheet's size in MB: 200 unless told otherwise (e.g. to keep a slow machine's run short).
const MB_GRANDE = Number(process.env.SOSTRA_CSV_GRANDE_MB ?? 200);
// In this suite, after the sheets above, chromium loses the ~780 MB output of a 200 MB sheet:
// its download ends "canceled", and read in the page the Blob gives NotReadableError from its
// first byte, still ten seconds later. (A script that checks the same sheets in a fresh chromium
// and lets the downloads through got the 200 MB sheet's output whole.) At 100 MB it holds.
const GRANDI = {
    chromium: [{mb: MB_GRANDE, todo: 'chromium cancels the download of a 200 MB sheet\'s output'},
               {mb: Math.min(100, MB_GRANDE)}],
    firefox: [{mb: MB_GRANDE}],
};
const RISPOSTA_MASSIMA_MS = 1000;

// The tool's notice that it took a sheet for Windows-1252: the page does not give it (yet).
const AVVISO_CODIFICA = /non è in UTF-8: letto e scritto in /;

const stem = (file) => path.basename(file).replace(/\.[^.]*$/, '');

// Picks `file` in the page and waits for the closing message, the page watched meanwhile:
// {messaggio, scaricati, sorveglianza, secondi}. Chromium's downloads are let through and read
// from disk; firefox's are caught in the page and hashed there.
async function verificaNellaPagina(browser, file, attesaMs) {
    const {page} = await nuovaPagina(browser);
    try {
        const chromium = (await browser.version()).toLowerCase().includes('chrom');
        const scaricatiChromium = chromium
            ? await scaricamentiChromium(page, `${file}.scaricati`) : null;
        if (!chromium) {
            await intercettaScaricamenti(page);
        }
        const inizio = performance.now();
        const ferma = sorvegliaPagina(page, {limite: RISPOSTA_MASSIMA_MS});
        await (await page.$('#scegli-csv')).uploadFile(file);
        await page.waitForFunction(() => document.getElementById('msgbox')?.open === true,
                                   {timeout: attesaMs, polling: 200});
        const secondi = (performance.now() - inizio) / 1000;
        const sorveglianza = await ferma();
        return {messaggio: await testoDi(page, 'msgbox-testo'),
                scaricati: chromium ? await scaricatiChromium(60000) : await impronteScaricati(page),
                sorveglianza, secondi};
    } finally {
        await page.close();
    }
}

// What the page gave against what the tool gave for the same file.
function confronta(pagina, strumento, file) {
    const uscita = improntaFile(strumento.uscita);
    if (strumento.codice === 0 || uscita.dimensione > 0) {
        assert.equal(pagina.scaricati.length, 1, 'one download, as the tool writes its output');
        const [scaricato] = pagina.scaricati;
        assert.equal(scaricato.nome, `${stem(file)}-verificato.csv`);
        assert.equal(scaricato.dimensione, uscita.dimensione, 'size of the output');
        assert.deepEqual(scaricato.impronte, uscita.impronte, 'SHA-256 of each slice');
    } else {
        assert.deepEqual(pagina.scaricati, [], 'no download, as the tool writes nothing');
    }
    assert.equal(pagina.messaggio, strumento.righe.join('\n'),
                 'the tool\'s notice, fault and summary lines');
}

function reattiva(sorveglianza) {
    const {risposte, conAvanzamento} = sorveglianza;
    assert.ok(risposte.length >= 3, `asked ${risposte.length} times`);
    assert.ok(risposte.every((ms) => ms !== null && ms < RISPOSTA_MASSIMA_MS),
              `every answer within ${RISPOSTA_MASSIMA_MS} ms: ${JSON.stringify(risposte)}`);
    assert.ok(conAvanzamento >= 1, 'the progress box shown while it ran');
}

export function suiteCsv(nomeBrowser, lingua) {
    describe(`${nomeBrowser} ${lingua}: CSV sheets against the batch tool`, () => {
        let browser;
        let cartella;
        before(async () => {
            browser = await avvia(nomeBrowser, lingua);
            cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'sostra-csv-'));
        });
        after(async () => {
            await browser?.close();
            fs.rmSync(cartella, {recursive: true, force: true});
        });

        for (const caso of CSV_OSTILI) {
            test(caso.nome, async () => {
                const file = path.join(cartella, caso.file);
                fs.writeFileSync(file, caso.byte());
                const strumento = await verificaConStrumento(file, lingua);
                confronta(await verificaNellaPagina(browser, file, 30000), strumento, file);
            });
        }

        test('a sheet read as Windows-1252 says so, as the tool does', async () => {
                 const caso = CSV_OSTILI.find((c) => c.file === 'accenti.csv');
                 const file = path.join(cartella, `avviso-${caso.file}`);
                 fs.writeFileSync(file, caso.byte());
                 const strumento = await verificaConStrumento(file, lingua);
                 const avviso = strumento.righe.find((r) => AVVISO_CODIFICA.test(r));
                 assert.ok(avviso, strumento.righe.join('\n'));
                 const pagina = await verificaNellaPagina(browser, file, 30000);
                 assert.ok(pagina.messaggio.includes(avviso), `"${avviso}" in "${pagina.messaggio}"`);
             });

        for (const {mb, todo} of GRANDI[nomeBrowser]) {
            test(`a ${mb} MB sheet: the page answers throughout and gives the tool's bytes`, {todo},
                 async () => {
                     const file = path.join(cartella, `grande-${mb}.csv`);
                     await scriviCsvGrande(file, INTESTAZIONE_CSV, RIGHE_GRANDI, mb << 20);
                     const inizio = performance.now();
                     const strumento = await verificaConStrumento(file, lingua);
                     const secondiStrumento = (performance.now() - inizio) / 1000;
                     try {
                         const pagina = await verificaNellaPagina(browser, file, 600000);
                         const risposte = pagina.sorveglianza.risposte.filter((ms) => ms !== null);
                         console.log(`${nomeBrowser}: ${mb} MB sheet in ` +
                                     `${pagina.secondi.toFixed(1)} s (tool ${secondiStrumento.toFixed(1)} ` +
                                     `s); asked ${pagina.sorveglianza.risposte.length} times, answered ` +
                                     `${risposte.length}, the slowest in ${Math.max(...risposte)} ms`);
                         reattiva(pagina.sorveglianza);
                         assert.ok(strumento.codice === 0 || strumento.codice === 2,
                                   `the tool ran to the end: ${strumento.righe.join(' / ')}`);
                         confronta(pagina, strumento, file);
                     } finally {
                         for (const resto of [file, strumento.uscita, `${file}.scaricati`]) {
                             fs.rmSync(resto, {recursive: true, force: true});
                         }
                     }
                 });
        }

        test(`${MB_GRANDE} MB of random bytes named .csv: an Italian message, no download`,
             async () => {
                 const file = path.join(cartella, 'casuale.csv');
                 await scriviCasuale(file, MB_GRANDE << 20);
                 const strumento = await verificaConStrumento(file, lingua);
                 const pagina = await verificaNellaPagina(browser, file, 600000);
                 fs.rmSync(file);
                 console.log(`${nomeBrowser}: ${MB_GRANDE} MB of random bytes refused in ` +
                             `${pagina.secondi.toFixed(1)} s: ${pagina.messaggio.split('\n')[0]}`);
                 assert.ok(pagina.sorveglianza.risposte.every(
                     (ms) => ms !== null && ms < RISPOSTA_MASSIMA_MS),
                           JSON.stringify(pagina.sorveglianza.risposte));
                 assert.deepEqual(pagina.scaricati, []);
                 assert.notEqual(strumento.codice, 0);
                 confronta(pagina, strumento, file);
                 assert.match(pagina.messaggio, /\b(il|la|non|file|riga|righe)\b/i);
             });

        test('no page threw an uncaught error', () => {
            assert.deepEqual(erroriPagina.splice(0), []);
        });
    });
}
