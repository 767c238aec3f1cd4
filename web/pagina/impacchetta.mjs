// Makes the one self-contained page: the template with the style, the layout, the pictures, the
// core's WebAssembly (base64) and the scripts inlined, under a Content-Security-Policy that
// allows exactly that script and that style by their hashes. Beside it: the web app manifest and
// the service worker that keeps the page for offline use. Prints the page's size.
//
// node impacchetta.mjs --layout layout.json --wasm sostra.wasm --immagini DIR --uscita DIR

import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const qui = dirname(fileURLToPath(import.meta.url));
const SCRIPT = ["nucleo.js", "finestre.js", "messaggi.js", "relazione.js", "csv.js", "principale.js"];
const PAGINA = "Sostra 2000.html";
const LIMITE = 400 * 1024;
const LIMITE_GZIP = 150 * 1024;

function argomenti(argv) {
    const a = {};
    for (let i = 0; i < argv.length; i += 2) {
        if (!argv[i].startsWith("--") || argv[i + 1] === undefined) {
            throw new Error(`argomento non valido: ${argv[i]}`);
        }
        a[argv[i].slice(2)] = argv[i + 1];
    }
    for (const richiesto of ["layout", "wasm", "immagini", "uscita"]) {
        if (a[richiesto] === undefined) {
            throw new Error(`manca --${richiesto}`);
        }
    }
    return a;
}

// JSON inside a script: "<" escaped, so that no "</script>" or "<!--" can end it early.
function jsonInScript(valore) {
    return JSON.stringify(valore).replace(/</g, "\\u003c").replace(/\u2028/g, "\\u2028").replace(/\u2029/g, "\\u2029");
}

// An SVG as a data: URI, escaped only where a URI must be, which gzips better than base64.
function datiSvg(testo) {
    const compatto = testo.replace(/>\s+</g, "><").trim();
    return `data:image/svg+xml,${compatto.replace(/[%#"<>?\[\]\\^`{|}\s]/g, (c) => (c === " " ? " " : encodeURIComponent(c)))}`;
}

function sha256(testo) {
    return `'sha256-${createHash("sha256").update(testo, "utf8").digest("base64")}'`;
}

// Removes comments and leading blanks from the scripts, no more: they run as written.
function compattaScript(testo) {
    return testo
        .split("\n")
        .filter((riga) => !/^\s*\/\//.test(riga))
        .map((riga) => riga.trim())
        .filter((riga) => riga !== "")
        .join("\n")
        .replace(/\/\*\*[\s\S]*?\*\//g, "");
}

function compattaStile(testo) {
    return testo
        .replace(/\/\*[\s\S]*?\*\//g, "")
        .replace(/\s+/g, " ")
        .replace(/\s*([{};:,>])\s*/g, "$1")
        .trim();
}

const a = argomenti(process.argv.slice(2));
const layout = JSON.parse(readFileSync(a.layout, "utf8"));
const immagini = {};
for (const nome of readdirSync(a.immagini).filter((n) => n.endsWith(".svg")).sort()) {
    immagini[nome] = datiSvg(readFileSync(join(a.immagini, nome), "utf8"));
}
const wasm = readFileSync(a.wasm);
if (wasm.length < 8 || wasm.readUInt32LE(0) !== 0x6d736100) {
    throw new Error(`${a.wasm} non è un modulo WebAssembly`);
}

const script =
    `"use strict";\nconst DATI_LAYOUT=${jsonInScript(layout)};\nconst IMMAGINI=${jsonInScript(immagini)};\n` +
    // gzip before base64: the module shrinks to about a third, and the browser's own
    // DecompressionStream restores it; base64 of plain bytes would take the page past its budget.
    `const NUCLEO_GZIP_BASE64="${gzipSync(wasm, { level: 9 }).toString("base64")}";\n` +
    SCRIPT.map((nome) => compattaScript(readFileSync(join(qui, "script", nome), "utf8"))).join("\n");
const stile = compattaStile(readFileSync(join(qui, "stile.css"), "utf8"));
const csp = [
    "default-src 'none'",
    `script-src ${sha256(script)} 'wasm-unsafe-eval'`,
    `style-src ${sha256(stile)}`,
    "img-src data:",
    // Asked for only when the page is served over http(s), to work offline.
    "manifest-src 'self'",
    "worker-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
].join("; ");

const modello = readFileSync(join(qui, "pagina.html"), "utf8");
const pezzi = { CSP: csp, ICONA: immagini["sostra.svg"] ?? "", STILE: stile, SCRIPT: script };
// A function as the replacement, so that a "$" in the pieces stays as it is.
const html = modello.replace(/@(CSP|ICONA|STILE|SCRIPT)@/g, (_, chiave) => pezzi[chiave]);

mkdirSync(a.uscita, { recursive: true });
writeFileSync(join(a.uscita, PAGINA), html);

const versione = createHash("sha256").update(html).digest("hex").slice(0, 16);
const manifesto = {
    name: "Sostra 2000",
    short_name: "Sostra 2000",
    description: "Verifica di un pilastro in c.a. a sforzo normale centrato",
    lang: "it",
    start_url: `./${encodeURIComponent(PAGINA)}`,
    scope: "./",
    display: "standalone",
    background_color: "#f0f0f0",
    theme_color: "#1f4f9a",
    icons: [{ src: immagini["sostra.svg"], sizes: "any", type: "image/svg+xml" }],
};
writeFileSync(join(a.uscita, "sostra2000.webmanifest"), `${JSON.stringify(manifesto, null, 2)}\n`);
const lavoratore = readFileSync(join(qui, "sostra2000-sw.js"), "utf8")
    .replace("@VERSIONE@", versione)
    .replace("@PAGINA@", encodeURIComponent(PAGINA));
writeFileSync(join(a.uscita, "sostra2000-sw.js"), lavoratore);

const byte = Buffer.byteLength(html);
const compressi = gzipSync(html, { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
console.log(`${PAGINA}: ${byte} byte (${kb(byte)}), ${compressi} byte compressi con gzip (${kb(compressi)})`);
if (byte > LIMITE || compressi > LIMITE_GZIP) {
    console.warn(`attenzione: la pagina supera ${kb(LIMITE)} o ${kb(LIMITE_GZIP)} compressi`);
}
