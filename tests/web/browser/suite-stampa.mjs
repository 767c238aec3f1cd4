// The report on paper: each way the page prints it gives the sheet alone on one A4 page. The
// page's print call is caught in the page (a headless browser has no print dialog), and what it
// was about to print is made a PDF by the browser itself, then read back with poppler's tools.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {CASI, SEPARATORI} from './casi.mjs';
import {avvia} from './lib/browser.mjs';
import {chiediAlNativo} from './lib/nativo.mjs';
import {attendiAperto, menu, valoriCampi} from './lib/pagina.mjs';
import {formatoPdf, testoPdf} from './lib/pdf.mjs';
import {BUILD_DIR} from './lib/percorsi.mjs';
import {calcolaEConfronta, erroriPagina, nuovaPagina} from './suite.mjs';

const LAYOUT = JSON.parse(fs.readFileSync(path.join(BUILD_DIR, 'web', 'layout.json'), 'utf8'));
// The worked example's section as the README names it.
const NOME_ESEMPIO = 'Pilastro 30x50 Rbk 250';

// The texts the main window shows, menu included, long enough to be told apart.
const TESTI_FINESTRA = (() => {
    const finestra = LAYOUT.windows.Form_Sostra;
    return [...finestra.controls.filter((c) => ['Frame', 'Label', 'Button'].includes(c.kind))
        .map((c) => c.text), ...finestra.menu.map((m) => m.caption)]
        .filter((t) => typeof t === 'string')
        .map((t) => t.replace('&', '').replace(/\s+/g, ' ').trim())
        .filter((t) => t.length >= 6);
})();

// How each print starts: from the main window's menu, or from the preview's commands.
const VIE = [
    {nome: 'Stampa relazione…', pdf: false, avvia: (page) => menu(page, 'Menu_File', 'Menu_Stampa')},
    {nome: 'Esporta relazione in PDF…', pdf: true,
     avvia: (page) => menu(page, 'Menu_File', 'Menu_EsportaPdf')},
    {nome: 'the preview\'s Stampa…', pdf: false, avvia: (page) => comandoAnteprima(page, 'Stampa…')},
    {nome: 'the preview\'s Esporta in PDF…', pdf: true,
     avvia: (page) => comandoAnteprima(page, 'Esporta in PDF…')},
];

async function comandoAnteprima(page, testo) {
    await menu(page, 'Menu_File', 'Menu_Anteprima');
    await attendiAperto(page, 'Anteprima');
    const comandi = await page.$$('#Anteprima .comandi button');
    for (const comando of comandi) {
        if (await comando.evaluate((b) => b.textContent) === testo) {
            await comando.click();
            return;
        }
    }
    throw new Error(`no "${testo}" in the preview`);
}

// window.print() records the title and keeps a copy of what it was asked to print: the page
// takes its print container away again as soon as print() returns.
function catturaStampa(page) {
    return page.evaluate(() => {
        window.__stampe = [];
        window.print = () => {
            const stampa = document.getElementById('stampa');
            window.__stampe.push({titolo: document.title,
                                  nelCorpo: stampa?.parentElement === document.body});
            window.__copiaStampa = stampa?.cloneNode(true) ?? null;
        };
    });
}

export function suiteStampa(nomeBrowser, lingua) {
    describe(`${nomeBrowser} ${lingua}: the report printed`, () => {
        let browser;
        let cartella;
        before(async () => {
            browser = await avvia(nomeBrowser, lingua);
            cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'sostra-stampa-'));
        });
        after(async () => {
            await browser?.close();
            fs.rmSync(cartella, {recursive: true, force: true});
        });

        for (const [indice, via] of VIE.entries()) {
            test(`${via.nome} prints the sheet alone on one A4 page`, async () => {
                const {page} = await nuovaPagina(browser);
                try {
                    await calcolaEConfronta(page, lingua, CASI[0]);
                    const [relazione] = chiediAlNativo('relazione', SEPARATORI[lingua],
                                                       [await valoriCampi(page)]);
                    assert.equal(relazione.nome_sezione, NOME_ESEMPIO);
                    const titoloPagina = await page.title();
                    await catturaStampa(page);
                    await via.avvia(page);
                    await page.waitForFunction(() => window.__stampe.length > 0, {timeout: 5000});
                    const [stampa] = await page.evaluate(() => window.__stampe);
                    assert.equal(stampa.nelCorpo, true, '#stampa in the body while printing');
                    // For a PDF the browser proposes the document's title as the file's name.
                    assert.equal(stampa.titolo, via.pdf ? relazione.nome_sezione : titoloPagina);
                    assert.equal(await page.title(), titoloPagina, 'the title given back');
                    assert.equal(await page.$('#stampa'), null, 'the print container taken away');

                    const testoFoglio = await page.evaluate(() => {
                        document.body.append(window.__copiaStampa);
                        return window.__copiaStampa.textContent.replace(/\s+/g, ' ');
                    });
                    // Chromium renders print media for the PDF once asked to; firefox through
                    // BiDi has no media emulation, and its print renders print media anyway.
                    if (nomeBrowser === 'chromium') {
                        await page.emulateMediaType('print');
                    }
                    const file = path.join(cartella, `${nomeBrowser}-${lingua}-${indice}.pdf`);
                    fs.writeFileSync(file, await page.pdf({preferCSSPageSize: true}));

                    const formato = formatoPdf(file);
                    assert.equal(formato.pagine, 1, 'pages');
                    // A4 is 595.28 x 841.89 pt; a browser rounds its paper to its own units.
                    assert.ok(Math.abs(formato.larghezza - 595.28) < 1 &&
                              Math.abs(formato.altezza - 841.89) < 1,
                              `A4, not ${formato.larghezza} x ${formato.altezza} pt`);
                    const testo = testoPdf(file);
                    for (const atteso of [relazione.nome_sezione, relazione.esito.VerCls,
                                          relazione.esito.VerFer]) {
                        assert.ok(testo.includes(atteso), `"${atteso}" in the PDF:\n${testo}`);
                    }
                    const estranei = TESTI_FINESTRA.filter(
                        (t) => !testoFoglio.includes(t) && testo.includes(t));
                    assert.deepEqual(estranei, [], 'the main window\'s texts on paper');
                } finally {
                    await page.close();
                }
            });
        }

        test('no page threw an uncaught error', () => {
            assert.deepEqual(erroriPagina.splice(0), []);
        });
    });
}
