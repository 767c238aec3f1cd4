// Checks per second of the core in sostra.wasm under Node beside the native twin, in one run:
// the same framed requests through sostra_verifica on both sides. Reports the ratio (aim: the
// wasm module at least half as fast as native); it never fails on a missed aim.
//
// Uso: node web_bench.mjs WEB_BENCH_NATIVO SOSTRA_WASM [SECONDI]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Modulo } from "../../tests/web/identita/modulo.mjs";

const [nativo, percorsoWasm, secondiTesto] = process.argv.slice(2);
const secondi = Number(secondiTesto ?? "2");

// Columns as a user types them: a few sections, classes, bars and forces, Italian separators.
const campo = (testo) => {
    const byte = Buffer.from(testo, "utf8");
    const lunghezza = Buffer.alloc(4);
    lunghezza.writeUInt32LE(byte.length);
    return Buffer.concat([lunghezza, byte]);
};
const richieste = [];
for (const [h, b] of [["30", "50"], ["40", "40"], ["25,5", "60"], ["1.200", "80"]]) {
    for (const rbk of ["Rbk 200", "Rbk 250", "Rbk 300"]) {
        for (const [n, d, fe] of [["8", "16", "Feb44K"], ["6", "14", "Feb38K"], ["12", "20", "Feb44K Con"]]) {
            for (const forza of ["100", "85,5", "250", "1.500,25"]) {
                richieste.push(Buffer.concat([",", ".", h, b, rbk, n, d, fe, forza].map(campo)));
            }
        }
    }
}

const cartella = mkdtempSync(join(tmpdir(), "sostra-web-bench-"));
try {
    const file = join(cartella, "richieste");
    writeFileSync(file, Buffer.concat(richieste));
    const riga = execFileSync(nativo, [file, String(secondi)], { encoding: "utf8" }).trim();
    const alSecondoNativo = Number(/nativo: (\d+)/.exec(riga)[1]);

    const modulo = Modulo(readFileSync(percorsoWasm));
    const e = modulo.esportazioni;
    const buffer = e.sostra_alloca(4096);
    const inizio = process.hrtime.bigint();
    let fatte = 0;
    let trascorsi = 0;
    do {
        for (const r of richieste) {
            new Uint8Array(e.memory.buffer, buffer, r.length).set(r);
            e.sostra_verifica(buffer, r.length);
        }
        fatte += richieste.length;
        trascorsi = Number(process.hrtime.bigint() - inizio) / 1e9;
    } while (trascorsi < secondi);
    const alSecondoWasm = fatte / trascorsi;

    const rapporto = alSecondoWasm / alSecondoNativo;
    const formato = (x) => Math.round(x).toLocaleString("en-US");
    console.log(`native (sostra_verifica, ${richieste.length} columns): ${formato(alSecondoNativo)} checks/s`);
    console.log(`wasm under Node ${process.version}:                  ${formato(alSecondoWasm)} checks/s`);
    console.log(`wasm/native: ${rapporto.toFixed(2)} (aim >= 0.5)${rapporto >= 0.5 ? "" : "  MISSED"}`);
} finally {
    rmSync(cartella, { recursive: true, force: true });
}
