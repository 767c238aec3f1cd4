// A CSV checked by the batch tool and by the page, compared without carrying the bytes across:
// each side hashes its output in slices of the same size, and the lists of hashes must agree.
import {spawn} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {VERIFICA_CLI} from './percorsi.mjs';

export const FETTA_IMPRONTA = 8 << 20;

// The tool on `file`, run in the file's folder so that it names the file as the page does:
// {codice, uscita (a file), righe (stderr's lines, the tool's name taken off)}.
export function verificaConStrumento(file, lingua) {
    const uscita = `${file}.strumento`;
    const locale = lingua === 'it-IT' ? 'it_IT.UTF-8' : 'en_US.UTF-8';
    const fd = fs.openSync(uscita, 'w');
    const figlio = spawn(VERIFICA_CLI, ['--locale', locale, path.basename(file)],
                         {cwd: path.dirname(file), stdio: ['ignore', fd, 'pipe']});
    const errore = [];
    figlio.stderr.on('data', (d) => errore.push(d));
    return new Promise((fatto, fallito) => {
        figlio.on('error', fallito);
        figlio.on('close', (codice) => {
            fs.closeSync(fd);
            const righe = Buffer.concat(errore).toString('utf8').split('\n').filter((r) => r)
                .map((r) => r.replace(/^sostra2000-verifica: /, ''));
            fatto({codice, uscita, righe});
        });
    });
}

// {dimensione, impronte}: the size and the SHA-256 of each slice, read a slice at a time.
export function improntaFile(file) {
    const fd = fs.openSync(file, 'r');
    const fetta = Buffer.alloc(FETTA_IMPRONTA);
    const impronte = [];
    let dimensione = 0;
    try {
        for (;;) {
            let pieni = 0;
            while (pieni < FETTA_IMPRONTA) {
                const letti = fs.readSync(fd, fetta, pieni, FETTA_IMPRONTA - pieni, null);
                if (letti === 0) {
                    break;
                }
                pieni += letti;
            }
            if (pieni === 0) {
                break;
            }
            dimensione += pieni;
            impronte.push(crypto.createHash('sha256').update(fetta.subarray(0, pieni)).digest('hex'));
            if (pieni < FETTA_IMPRONTA) {
                break;
            }
        }
    } finally {
        fs.closeSync(fd);
    }
    return {dimensione, impronte};
}

// The same for each download the page offered (see intercettaScaricamenti), hashed in the page.
export function impronteScaricati(page) {
    return page.evaluate(async (passo) => {
        const esadecimale = (buffer) => Array.from(new Uint8Array(buffer),
                                                   (b) => b.toString(16).padStart(2, '0')).join('');
        const elenco = [];
        for (const s of window.__scaricati) {
            const blob = s.blob ?? await (await fetch(s.href)).blob();
            const impronte = [];
            for (let posto = 0; posto < blob.size; posto += passo) {
                const fetta = await blob.slice(posto, posto + passo).arrayBuffer().catch((e) => {
                    throw new Error(`${s.nome} (${blob.size} bytes) unreadable at ${posto}: ${e}`);
                });
                impronte.push(esadecimale(await crypto.subtle.digest('SHA-256', fetta)));
            }
            elenco.push({nome: s.nome, dimensione: blob.size, impronte});
        }
        return elenco;
    }, FETTA_IMPRONTA);
}

// Asks the page something every `passo` ms while a long job runs, each answer awaited at most
// `limite` ms: {risposte: how long each took (null: none within the limit), conAvanzamento:
// how many found the progress box open}.
export function sorvegliaPagina(page, {passo = 500, limite = 1000} = {}) {
    const risposte = [];
    let conAvanzamento = 0;
    let attivo = true;
    const ciclo = (async () => {
        while (attivo) {
            const inizio = performance.now();
            const risposta = await Promise.race([
                page.evaluate(() => document.getElementById('avanzamento')?.open === true),
                new Promise((fatto) => setTimeout(() => fatto(null), limite)),
            ]).catch(() => null);
            risposte.push(risposta === null ? null : Math.round(performance.now() - inizio));
            conAvanzamento += risposta === true ? 1 : 0;
            await new Promise((fatto) => setTimeout(fatto, passo));
        }
    })();
    return async () => {
        attivo = false;
        await ciclo;
        return {risposte, conAvanzamento};
    };
}

// Writes a file of about `byte` bytes through a stream, a block of whole rows at a time: the
// header, then `righe` over and over.
export async function scriviCsvGrande(file, intestazione, righe, byte) {
    const flusso = fs.createWriteStream(file);
    const blocco = Buffer.from(Array.from({length: 4000}, (_, i) => righe[i % righe.length])
        .join('\r\n') + '\r\n');
    let scritti = 0;
    const scrivi = async (dati) => {
        scritti += dati.length;
        if (!flusso.write(dati)) {
            await new Promise((fatto) => flusso.once('drain', fatto));
        }
    };
    await scrivi(Buffer.from(`${intestazione}\r\n`));
    while (scritti + blocco.length <= byte) {
        await scrivi(blocco);
    }
    await new Promise((fatto, fallito) => flusso.end((errore) => (errore ? fallito(errore) : fatto())));
    return scritti;
}

// `byte` random bytes, written a block at a time.
export async function scriviCasuale(file, byte) {
    const flusso = fs.createWriteStream(file);
    for (let scritti = 0; scritti < byte; scritti += 4 << 20) {
        if (!flusso.write(crypto.randomBytes(Math.min(4 << 20, byte - scritti)))) {
            await new Promise((fatto) => flusso.once('drain', fatto));
        }
    }
    await new Promise((fatto, fallito) => flusso.end((errore) => (errore ? fallito(errore) : fatto())));
}

// Chromium's own downloads, let through into `cartella` and read from disk: the way a person's
// download goes. Resolves to a function that waits for every download begun to end, then gives
// each one's name, size and hashes.
export async function scaricamentiChromium(page, cartella) {
    fs.mkdirSync(cartella, {recursive: true});
    const sessione = await page.createCDPSession();
    const iniziati = new Map();
    const finiti = new Map();
    let avvisa = () => {};
    sessione.on('Browser.downloadWillBegin', (e) => iniziati.set(e.guid, e.suggestedFilename));
    sessione.on('Browser.downloadProgress', (e) => {
        if (e.state !== 'inProgress') {
            finiti.set(e.guid, e);
            avvisa();
        }
    });
    await sessione.send('Browser.setDownloadBehavior',
                        {behavior: 'allow', downloadPath: cartella, eventsEnabled: true});
    return async (attesaMs) => {
        // A download begun just before the closing message may be told a moment later.
        await new Promise((fatto) => setTimeout(fatto, 500));
        const limite = Date.now() + attesaMs;
        while ([...iniziati.keys()].some((guid) => !finiti.has(guid)) && Date.now() < limite) {
            await new Promise((fatto) => {
                avvisa = fatto;
                setTimeout(fatto, 200);
            });
        }
        return [...iniziati].map(([guid, nome]) => {
            const fine = finiti.get(guid);
            if (fine?.state !== 'completed') {
                throw new Error(`the download of ${nome} ended ${fine?.state ?? 'never'}`);
            }
            return {nome, ...improntaFile(fine.filePath ?? path.join(cartella, nome))};
        });
    };
}
