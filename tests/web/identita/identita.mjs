// The page's module against its native twin, byte for byte: every request of the file goes
// through sostra-capi-nativo MODE and through sostra.wasm (instantiated with no imports at
// all) for each mode, and each pair of replies must be the same bytes.
//
// Uso: node identita.mjs SOSTRA_CAPI_NATIVO SOSTRA_WASM RICHIESTE
import { spawn } from "node:child_process";
import { openSync, readFileSync } from "node:fs";
import { Modulo } from "./modulo.mjs";

const [nativo, percorsoWasm, percorsoRichieste] = process.argv.slice(2);
const modulo = Modulo(readFileSync(percorsoWasm));
const richieste = modulo.dividi(readFileSync(percorsoRichieste));

const modi = [
    "controlla", "verifica", "relazione",
    "progetta-ferri", "progetta-altezza", "progetta-lato",
    "controlla-ferri", "controlla-altezza", "controlla-lato",
];

let passate = 0;
let fallite = 0;
for (const modo of modi) {
    const figlio = spawn(nativo, [modo], { stdio: [openSync(percorsoRichieste, "r"), "pipe", "inherit"] });
    let resto = Buffer.alloc(0);
    let indice = 0;
    const confronta = (riga) => {
        const wasm = modulo.rispondi(modo, richieste[indice]);
        if (Buffer.compare(wasm, riga) === 0) {
            passate++;
        } else {
            fallite++;
            if (fallite <= 5) {
                console.error(`identita: ${modo}, richiesta ${indice}:\n  nativo ${riga.toString("utf8", 0, 400)}\n  wasm   ${wasm.toString("utf8", 0, 400)}`);
            }
        }
        indice++;
    };
    for await (const pezzo of figlio.stdout) {
        let dati = resto.length ? Buffer.concat([resto, pezzo]) : pezzo;
        let inizio = 0;
        for (let fine = dati.indexOf(10, inizio); fine >= 0; fine = dati.indexOf(10, inizio)) {
            confronta(dati.subarray(inizio, fine));
            inizio = fine + 1;
        }
        resto = Buffer.from(dati.subarray(inizio));
    }
    const codice = await new Promise((fatto) => figlio.on("close", fatto));
    if (codice !== 0 || indice !== richieste.length) {
        console.error(`identita: ${modo}: sostra-capi-nativo ended with ${codice} after ${indice} of ${richieste.length} replies`);
        fallite += richieste.length - indice + 1;
    }
}
console.log(`identita: ${passate} passed, ${fallite} failed (${richieste.length} requests, ${modi.length} modes)`);
process.exit(fallite === 0 ? 0 : 1);
