// The page's tests, the same in every browser: one browser launched per suite.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {createRequire} from 'node:module';

import {CASI, ESEMPIO_ATTESO, SEPARATORI} from './casi.mjs';
import {avvia} from './lib/browser.mjs';
import {chiediAlNativo} from './lib/nativo.mjs';
import {
    CAMPI, CONTROLLO, RISULTATI, apri, attendiAperto, attendiChiuso, attendiRimosso,
    contaRichieste, digitaCaso, fuoco, fuocoSu, intercettaScaricamenti, menu, risultati, scaricati, testoDi, valoriCampi,
} from './lib/pagina.mjs';
import {BUILD_DIR, SCATTI, VERIFICA_CLI} from './lib/percorsi.mjs';
import {confrontaSeparatori} from '../separatori/confronta.mjs';

// A beat for a page to move the focus if it were going to, before a check that it stayed.
const pausa = () => new Promise((fatto) => setTimeout(fatto, 200));
const AXE = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const ESEMPIO = CASI[0].valori;
// The desktop's fixed texts, as the exporter writes them from the tables Qt builds from.
const TESTI = JSON.parse(fs.readFileSync(path.join(BUILD_DIR, 'web', 'layout.json'), 'utf8')).testi;

// Uncaught errors of every page a suite opens: a page that throws has a fault, even where
// what it shows still looks right.
export const erroriPagina = [];

export async function nuovaPagina(browser) {
    const page = await browser.newPage();
    page.on('pageerror', (errore) => erroriPagina.push(`${errore.message}`));
    const conto = contaRichieste(page);
    await apri(page);
    return {page, conto};
}

// Calcola from the keyboard, then what the page shows against what the core answers.
export async function calcolaEConfronta(page, lingua, caso) {
    await digitaCaso(page, caso.valori);
    assert.equal(await fuoco(page), 'Calcola', 'Tab after the force reaches Calcola');
    const dati = await valoriCampi(page);
    await page.keyboard.press('Enter');
    const separatori = SEPARATORI[lingua];
    let [atteso] = chiediAlNativo('controlla', separatori, [dati]);
    if (atteso.ok) {
        [atteso] = chiediAlNativo('verifica', separatori, [dati]);
    }
    if (atteso.ok) {
        await page.waitForFunction(() => document.getElementById('txtVerFer')?.value !== '' ||
                                         document.getElementById('msgbox')?.open, {timeout: 10000});
        assert.equal(await page.evaluate(() => !!document.getElementById('msgbox')?.open), false,
                     `no message for ${caso.nome}`);
        assert.deepEqual(await risultati(page), atteso.esito);
        // The live region speaks the verdicts first, then every figure.
        const annuncio = await testoDi(page, 'annuncio');
        const dopoVerdetti = annuncio.indexOf(atteso.esito.VerFer);
        assert.ok(annuncio.indexOf(atteso.esito.VerCls) >= 0 && dopoVerdetti >= 0, annuncio);
        for (const nome of RISULTATI.slice(0, 6)) {
            assert.ok(annuncio.indexOf(atteso.esito[nome], dopoVerdetti) > dopoVerdetti,
                      `${nome} ${atteso.esito[nome]} after the verdicts in "${annuncio}"`);
        }
        return atteso;
    }
    await attendiAperto(page, 'msgbox');
    assert.equal(await testoDi(page, 'msgbox-testo'), atteso.messaggio);
    assert.equal(await testoDi(page, 'msgbox-titolo'), TESTI.titolo);
    assert.equal(await fuocoSu(page, 'msgbox-ok'), 'msgbox-ok', 'OK holds the focus');
    await page.keyboard.press('Enter');
    await attendiChiuso(page, 'msgbox');
    if (atteso.campo) {
        assert.equal(await fuocoSu(page, CONTROLLO[atteso.campo]), CONTROLLO[atteso.campo],
                     `focus after OK (${caso.nome})`);
    }
    return atteso;
}

export function tabellaCasi(nomeBrowser, lingua) {
    describe(`${nomeBrowser} ${lingua}: cases typed from the keyboard`, () => {
        let browser;
        before(async () => { browser = await avvia(nomeBrowser, lingua); });
        after(async () => { await browser?.close(); });

        for (const caso of CASI) {
            test(caso.nome, async () => {
                const {page} = await nuovaPagina(browser);
                try {
                    const atteso = await calcolaEConfronta(page, lingua, caso);
                    if (caso === CASI[0]) {
                        assert.deepEqual(atteso.esito, ESEMPIO_ATTESO[lingua]);
                    }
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

// Each place's violations, gathered so that one run names them all.
async function axeSenzaViolazioni(page, dove, trovate) {
    if (!await page.evaluate(() => typeof window.axe === 'object')) {
        await page.evaluate(AXE, trovate);
    }
    const violazioni = await page.evaluate(async () => {
        const esito = await window.axe.run(document, {resultTypes: ['violations']});
        return esito.violations.map((v) => `${v.id} (${v.impact}): ${v.help} at ` +
            v.nodes.map((n) => n.target.join(' ')).join(', '));
    });
    trovate.push(...violazioni.map((v) => `${dove}: ${v}`));
}

async function scatto(page, nomeBrowser, nome) {
    fs.mkdirSync(SCATTI, {recursive: true});
    await page.screenshot({path: path.join(SCATTI, `${nomeBrowser}-${nome}.png`), fullPage: true});
}

export async function verificaCsv(page, file) {
    await intercettaScaricamenti(page);
    const scelta = await page.$('#scegli-csv');
    await scelta.uploadFile(file);
}

function csvDiProva(cartella) {
    const file = path.join(cartella, 'pilastri.csv');
    fs.writeFileSync(file, [
        'Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;Note',
        'P1;30;50;Rbk 250;8;16;Feb44K;100;piano terra',
        'P2;30;50;Rbk 250;8;16;Feb44K;120;"angolo; lato nord"',
        'P3;30;40;Rbk 300;6;14;Feb38K;85,5;città',
        'P4;30;50;Rbk 250;8;16;Feb44K;;da rilevare',
        '',
    ].join('\r\n'));
    return file;
}

export function suitePagina(nomeBrowser, lingua) {
    describe(`${nomeBrowser} ${lingua}: the page`, () => {
        let browser;
        let cartella;
        before(async () => {
            browser = await avvia(nomeBrowser, lingua);
            cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'sostra-pagina-'));
        });
        after(async () => {
            await browser?.close();
            fs.rmSync(cartella, {recursive: true, force: true});
        });

        test('opening and using the page makes no request but for the file itself', async () => {
            const {page, conto} = await nuovaPagina(browser);
            await calcolaEConfronta(page, lingua, CASI[0]);
            await page.keyboard.press('F1');
            await attendiAperto(page, 'Form_GuidaMin');
            await page.keyboard.press('Enter');
            await attendiChiuso(page, 'Form_GuidaMin');
            await menu(page, 'Menu_File', 'Menu_Anteprima');
            await attendiAperto(page, 'Anteprima');
            await page.keyboard.press('Enter');
            await attendiChiuso(page, 'Anteprima');
            await verificaCsv(page, csvDiProva(cartella));
            await attendiAperto(page, 'msgbox');
            await page.close();
            assert.deepEqual(conto.estranei, []);
            assert.ok(conto.pagina <= 1, `the file itself, once (${conto.pagina})`);
            // data: and blob: URLs are the page's own, made in memory: listed, not counted.
            if (conto.propri.length) {
                console.log(`${nomeBrowser}: page-made URLs ${conto.propri.length}`);
            }
        });

        test('axe finds no violation in any window or dialog', async () => {
            const trovate = [];
            const {page} = await nuovaPagina(browser);
            await axeSenzaViolazioni(page, 'Form_Sostra', trovate);
            for (const [tasto, finestra] of [['F1', 'Form_GuidaMin'], ['F2', 'Form_Informazioni'],
                                             ['F3', 'Form_Condizioni']]) {
                await page.keyboard.press(tasto);
                await attendiAperto(page, finestra);
                await axeSenzaViolazioni(page, finestra, trovate);
                if (finestra === 'Form_Condizioni') {
                    await page.focus('#Command1');
                    await page.keyboard.press('Enter');
                    await attendiAperto(page, 'msgbox');
                    await axeSenzaViolazioni(page, 'the terms confirmation', trovate);
                    await page.keyboard.press('Enter');
                    await attendiChiuso(page, 'msgbox');
                }
                await page.focus('#Chiudi_Info');
                await page.keyboard.press('Enter');
                await attendiChiuso(page, finestra);
            }
            await page.focus('#Calcola');
            await page.keyboard.press('Enter');
            await attendiAperto(page, 'msgbox');
            await axeSenzaViolazioni(page, 'the message box', trovate);
            await page.keyboard.press('Enter');
            await attendiChiuso(page, 'msgbox');
            await calcolaEConfronta(page, lingua, CASI[0]);
            await menu(page, 'Menu_File', 'Menu_Anteprima');
            await attendiAperto(page, 'Anteprima');
            await axeSenzaViolazioni(page, 'Anteprima', trovate);
            await page.close();

            const progetto = await nuovaPagina(browser);
            await digitaCaso(progetto.page, [...ESEMPIO.slice(0, 3), '', ...ESEMPIO.slice(4)]);
            await menu(progetto.page, 'Menu_Progetto', 'Menu_NumFerNec');
            await attendiAperto(progetto.page, 'Derivazione');
            assert.notEqual(await testoDi(progetto.page, 'derivazione-testo'), '');
            await axeSenzaViolazioni(progetto.page, 'Derivazione', trovate);
            await progetto.page.close();
            assert.deepEqual(trovate, []);
        });

        for (const [voce, modo, indice] of [['Menu_NumFerNec', 'progetta-ferri', 3],
                                            ['Menu_AltzSezNec', 'progetta-altezza', 0]]) {
            test(`${voce} writes the core's proposal and shows its derivation`, async () => {
                const valori = [...ESEMPIO.slice(0, 6), '120'];
                valori[indice] = '';
                const {page} = await nuovaPagina(browser);
                await digitaCaso(page, valori);
                const dati = await valoriCampi(page);
                const [atteso] = chiediAlNativo(modo, SEPARATORI[lingua], [dati]);
                assert.equal(atteso.ok, true, JSON.stringify(atteso));
                await menu(page, 'Menu_Progetto', voce);
                await attendiAperto(page, 'Derivazione');
                const campo = CONTROLLO[atteso.campi[0]];
                assert.equal(await testoDi(page, campo), atteso.proposta);
                assert.deepEqual(await risultati(page), atteso.esito);
                const derivazione = await testoDi(page, 'derivazione-testo');
                assert.equal(derivazione, atteso.testo_derivazione, 'the derivation as the desktop shows it');
                for (const riga of atteso.derivazione) {
                    for (const parte of Object.values(riga).filter((v) => typeof v === 'string' && v)) {
                        assert.ok(derivazione.includes(parte), `"${parte}" in the derivation`);
                    }
                }
                assert.equal(await fuoco(page), await page.evaluate(
                    () => document.querySelector('#Derivazione button')?.id || 'Derivazione'));
                await page.keyboard.press('Enter');
                await attendiChiuso(page, 'Derivazione');
                await page.close();
            });
        }

        test('Tab goes round the main window in the desktop order', async () => {
            const {page} = await nuovaPagina(browser);
            const giro = ['txtAltzSez', 'txtBaseSez', 'ComboRbk', 'txtNumFer', 'txtDiaFer',
                          'ComboFerri', 'txtSforzNorm', 'Calcola', 'Annulla', 'txtTensEfCls',
                          'txtAltzSez'];
            assert.equal(await fuoco(page), giro[0]);
            const visti = [giro[0]];
            for (let i = 1; i < giro.length; i += 1) {
                await page.keyboard.press('Tab');
                visti.push(await fuoco(page));
            }
            assert.deepEqual(visti, giro);
            const indietro = [];
            for (let i = 1; i < giro.length; i += 1) {
                await page.keyboard.down('Shift');
                await page.keyboard.press('Tab');
                await page.keyboard.up('Shift');
                indietro.push(await fuoco(page));
            }
            assert.deepEqual(indietro, giro.slice(0, -1).reverse());
            await page.close();
        });

        test('F1, F2, F3 open each window with the desktop focus; Esc keeps it, Enter closes',
             async () => {
                 const {page} = await nuovaPagina(browser);
                 for (const [tasto, finestra, primo] of [
                     ['F1', 'Form_GuidaMin', 'Chiudi_Info'],
                     ['F2', 'Form_Informazioni', 'Chiudi_Info'],
                     ['F3', 'Form_Condizioni', 'List1']]) {
                     await page.keyboard.press(tasto);
                     await attendiAperto(page, finestra);
                     assert.equal(await fuocoSu(page, primo), primo, `${tasto} focus`);
                     await page.keyboard.press('Escape');
                     assert.equal(await page.evaluate(
                         (id) => document.getElementById(id)?.open, finestra), true, `${tasto} Esc`);
                     await pausa();
                     assert.equal(await fuoco(page), primo, `${tasto} focus after Esc`);
                     if (finestra === 'Form_Condizioni') {
                         // Back from the list to Non Accetto; Enter asks, and Enter answers No.
                         await page.keyboard.down('Shift');
                         await page.keyboard.press('Tab');
                         await page.keyboard.up('Shift');
                         assert.equal(await fuoco(page), 'Command1');
                         await page.keyboard.press('Enter');
                         await attendiAperto(page, 'msgbox');
                         assert.equal(await testoDi(page, 'msgbox-testo'),
                                      TESTI.domandaNonAccetto);
                         assert.equal(await fuocoSu(page, 'msgbox-no'), 'msgbox-no');
                         await page.keyboard.press('Enter');
                         await attendiChiuso(page, 'msgbox');
                         assert.equal(await page.evaluate(
                             () => !!document.getElementById('Form_Condizioni')?.open), true);
                         assert.equal(await fuocoSu(page, 'Command1'), 'Command1');
                         await page.focus('#Chiudi_Info');
                     }
                     await page.keyboard.press('Enter');
                     await attendiChiuso(page, finestra);
                     assert.ok(await attendiRimosso(page, finestra), `${finestra} removed`);
                 }
                 await page.close();
             });

        test('Annulla empties the fields and keeps the focus', async () => {
            const {page} = await nuovaPagina(browser);
            await calcolaEConfronta(page, lingua, CASI[0]);
            await page.focus('#Annulla');
            await page.keyboard.press('Enter');
            await pausa();
            assert.equal(await fuoco(page), 'Annulla');
            for (const campo of ['txtAltzSez', 'txtBaseSez', 'txtNumFer', 'txtDiaFer',
                                 'txtSforzNorm', ...RISULTATI.map((r) => `txt${r}`)]) {
                assert.equal(await testoDi(page, campo), '', campo);
            }
            await page.close();
        });

        test('a CSV picked gives the batch tool\'s bytes as a download, and its summary',
             async () => {
                 const file = csvDiProva(cartella);
                 const {page} = await nuovaPagina(browser);
                 await verificaCsv(page, file);
                 await attendiAperto(page, 'msgbox');
                 const riepilogo = await testoDi(page, 'msgbox-testo');
                 const [scaricato] = await scaricati(page);
                 await page.close();
                 const locale = lingua === 'it-IT' ? 'it_IT.UTF-8' : 'en_US.UTF-8';
                 let atteso;
                 let errore = '';
                 try {
                     atteso = execFileSync(VERIFICA_CLI, ['--locale', locale, file]);
                 } catch (fallito) {
                     atteso = fallito.stdout;
                     errore = fallito.stderr.toString('utf8');
                 }
                 assert.equal(scaricato?.nome, 'pilastri-verificato.csv');
                 assert.ok(Buffer.from(scaricato.byte).equals(atteso),
                           `page:\n${Buffer.from(scaricato.byte)}\ntool:\n${atteso}`);
                 const sommario = errore.trim().split('\n').pop().replace(/^sostra2000-verifica: /, '');
                 assert.ok(riepilogo.includes(sommario), `"${riepilogo}" holds "${sommario}"`);
             });

        // More than two of the page's 4 MiB slices, its one accented letter in the last row:
        // the first pass reads to the end to settle the encoding, rows and quoted fields are cut
        // by the slices' edges, and the download is put together from many parts.
        for (const [codifica, accentata] of [['UTF-8', 'città'], ['Windows-1252', 'citt\xe0']]) {
            test(`a CSV of many slices in ${codifica} gives the batch tool's bytes`, async () => {
                const file = path.join(cartella, 'pilastri-grande.csv');
                const righe = ['Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;Note'];
                for (let i = 0; i < 200000; i += 1) {
                    righe.push(`P${i};${25 + (i % 40)};${30 + (i % 25)};Rbk ${200 + 50 * (i % 4)};` +
                               `${4 + (i % 12)};${12 + 2 * (i % 6)};Feb44K;${50 + (i % 150)},${i % 10};` +
                               (i % 7 === 0 ? '"lato; nord"' : 'piano'));
                }
                righe.push(`P;30;50;Rbk 250;8;16;Feb44K;100;${accentata}`, '');
                fs.writeFileSync(file, Buffer.from(righe.join('\r\n'), codifica === 'UTF-8' ? 'utf8' : 'latin1'));
                const {page} = await nuovaPagina(browser);
                await verificaCsv(page, file);
                await attendiAperto(page, 'msgbox');
                const impronta = await page.evaluate(async () => {
                    const blob = window.__scaricati[0]?.blob;
                    const digest = await crypto.subtle.digest('SHA-256', await blob.arrayBuffer());
                    return [blob.size, Array.from(new Uint8Array(digest))];
                });
                await page.close();
                const locale = lingua === 'it-IT' ? 'it_IT.UTF-8' : 'en_US.UTF-8';
                const uscita = path.join(cartella, 'nativo-grande.csv');
                try {
                    execFileSync(VERIFICA_CLI, ['--locale', locale, '-o', uscita, file], {stdio: 'ignore'});
                } catch (fallito) {
                    assert.ok(fallito.status === 1 || fallito.status === 2, `tool status ${fallito.status}`);
                }
                const atteso = fs.readFileSync(uscita);
                assert.ok(fs.statSync(file).size > 2 * (4 << 20), 'more than two slices');
                assert.deepEqual(impronta, [atteso.length,
                    Array.from(crypto.createHash('sha256').update(atteso).digest())]);
            });
        }

        for (const [nome, byte] of [
            ['foto.png', [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]],
            ['binario.csv', [0x89, 0x50, 0x4e, 0x47, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52, 0xff]],
        ]) {
            test(`a file that is no CSV (${nome}) gets an Italian message`, async () => {
                const file = path.join(cartella, nome);
                fs.writeFileSync(file, Buffer.from(byte));
                const {page} = await nuovaPagina(browser);
                await verificaCsv(page, file);
                await attendiAperto(page, 'msgbox');
                const testo = await testoDi(page, 'msgbox-testo');
                const offerti = await page.evaluate(() => window.__scaricati.length);
                await page.close();
                assert.match(testo, /\b(il|la|non|del|della|file|foglio|righe|intestazione)\b/i,
                             testo);
                assert.doesNotMatch(testo, /\b(the|error|invalid|not a|failed)\b/i, testo);
                assert.equal(offerti, 0, 'nothing offered for download');
            });
        }

        test('screenshots of the main window, a message box and the report, with its drawing', async () => {
            const {page} = await nuovaPagina(browser);
            await scatto(page, nomeBrowser, 'finestra');
            await page.focus('#Calcola');
            await page.keyboard.press('Enter');
            await attendiAperto(page, 'msgbox');
            await scatto(page, nomeBrowser, 'messaggio');
            await page.keyboard.press('Enter');
            await calcolaEConfronta(page, lingua, CASI[0]);
            await menu(page, 'Menu_File', 'Menu_Anteprima');
            await attendiAperto(page, 'Anteprima');
            await scatto(page, nomeBrowser, 'anteprima');
            // The sheet draws the section the core drew: one circle a bar.
            const [relazione] = chiediAlNativo('relazione', SEPARATORI[lingua],
                                               [await valoriCampi(page)]);
            const cerchi = await page.evaluate(() => document.querySelectorAll(
                '#Anteprima .foglio svg#disegno-sezione circle').length);
            assert.ok(relazione.disegno?.ferri?.length > 0, 'the core draws the section');
            assert.equal(cerchi, relazione.disegno.ferri.length);
            await page.close();
            for (const nome of ['finestra', 'messaggio', 'anteprima']) {
                assert.ok(fs.statSync(path.join(SCATTI, `${nomeBrowser}-${nome}.png`)).size > 1000);
            }
        });

        test('Intl\'s separators against QLocale\'s, differences listed', async () => {
            const page = await browser.newPage();
            await page.goto('about:blank');
            await confrontaSeparatori(`${nomeBrowser}`, (lingue) => page.evaluate((lingue) =>
                Object.fromEntries(lingue.map((l) => {
                    const parti = new Intl.NumberFormat(l).formatToParts(1234567.5);
                    const tipo = (t) => parti.find((p) => p.type === t)?.value ?? '';
                    return [l, {decimale: tipo('decimal'), migliaia: tipo('group')}];
                })), lingue));
            await page.close();
        });

        test('no page threw an uncaught error', () => {
            assert.deepEqual(erroriPagina.splice(0), []);
        });
    });
}
