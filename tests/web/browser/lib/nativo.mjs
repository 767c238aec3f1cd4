// The desktop's core through its native twin: framed requests on stdin, one JSON answer a line.
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {BUILD_DIR} from './percorsi.mjs';

export const NATIVO = path.join(BUILD_DIR, 'web', 'sostra-capi-nativo');

export function incornicia(campi) {
    const parti = [];
    for (const campo of campi) {
        const testo = Buffer.from(campo, 'utf8');
        const lunghezza = Buffer.alloc(4);
        lunghezza.writeUInt32LE(testo.length);
        parti.push(lunghezza, testo);
    }
    return Buffer.concat(parti);
}

// separatori: {decimale, migliaia}; dati: the seven fields in the window's order.
export function chiediAlNativo(modo, separatori, elencoDati) {
    const ingresso = Buffer.concat(elencoDati.map(
        (dati) => incornicia([separatori.decimale, separatori.migliaia, ...dati])));
    const uscita = execFileSync(NATIVO, [modo], {input: ingresso, maxBuffer: 64 << 20});
    const righe = uscita.toString('utf8').split('\n');
    righe.pop();
    return righe.map((riga) => JSON.parse(riga));
}
