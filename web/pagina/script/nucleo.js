// The core, compiled to WebAssembly: every figure the page shows comes from it. Requests go in
// framed (each text after its length, four bytes little-endian); answers come back as JSON.

/** @type {EsportazioniNucleo | null} */
let nucleo = null;

const codificatore = new TextEncoder();
const decodificatore = new TextDecoder("utf-8");

async function caricaNucleo() {
    const compresso = Uint8Array.from(atob(NUCLEO_GZIP_BASE64), (c) => c.charCodeAt(0));
    const flusso = new Blob([compresso]).stream().pipeThrough(new DecompressionStream("gzip"));
    const binario = await new Response(flusso).arrayBuffer();
    const { instance } = await WebAssembly.instantiate(binario, {});
    nucleo = /** @type {EsportazioniNucleo} */ (/** @type {unknown} */ (instance.exports));
}

/** @returns {EsportazioniNucleo} */
function esportazioni() {
    if (nucleo === null) {
        throw new Error("Il nucleo di calcolo non è stato caricato.");
    }
    return nucleo;
}

/**
 * @param {string[]} campi
 * @returns {Uint8Array}
 */
function inquadra(campi) {
    const testi = campi.map((campo) => codificatore.encode(campo));
    const richiesta = new Uint8Array(testi.reduce((somma, t) => somma + 4 + t.length, 0));
    const vista = new DataView(richiesta.buffer);
    let posto = 0;
    for (const testo of testi) {
        vista.setUint32(posto, testo.length, true);
        richiesta.set(testo, posto + 4);
        posto += 4 + testo.length;
    }
    return richiesta;
}

/**
 * Copies `byte` into the module's memory for the length of `usa`, then frees it.
 * @template T
 * @param {Uint8Array} byte
 * @param {(puntatore: number, lunghezza: number) => T} usa
 * @returns {T}
 */
function conBuffer(byte, usa) {
    const e = esportazioni();
    const puntatore = e.sostra_alloca(Math.max(1, byte.length));
    if (puntatore === 0) {
        throw new Error("Memoria insufficiente per il nucleo di calcolo.");
    }
    try {
        new Uint8Array(e.memory.buffer, puntatore, byte.length).set(byte);
        return usa(puntatore, byte.length);
    } finally {
        e.sostra_libera(puntatore);
    }
}

/**
 * @param {number} puntatore
 * @param {number} lunghezza
 * @returns {Uint8Array} a view of the module's memory, valid until the next call
 */
function memoria(puntatore, lunghezza) {
    return new Uint8Array(esportazioni().memory.buffer, puntatore, lunghezza);
}

/**
 * @param {number} puntatore the answer of the call just made
 * @returns {unknown}
 */
function leggiRisposta(puntatore) {
    const lunghezza = esportazioni().sostra_risposta_lunghezza();
    return JSON.parse(decodificatore.decode(memoria(puntatore, lunghezza)));
}

/** @typedef {"sostra_controlla" | "sostra_verifica" | "sostra_relazione"} Richiesta */
/** @typedef {"sostra_controlla_progetto" | "sostra_progetta"} RichiestaProgetto */

/**
 * @param {Richiesta} funzione
 * @param {string[]} campi separators, then the seven inputs
 * @returns {unknown}
 */
function chiedi(funzione, campi) {
    const e = esportazioni();
    return conBuffer(inquadra(campi), (p, n) => leggiRisposta(e[funzione](p, n)));
}

/**
 * @param {RichiestaProgetto} funzione
 * @param {string[]} campi
 * @param {number} incognita 0 the bars, 1 the height, 2 the side of a square
 * @returns {unknown}
 */
function chiediProgetto(funzione, campi, incognita) {
    const e = esportazioni();
    return conBuffer(inquadra(campi), (p, n) => leggiRisposta(e[funzione](p, n, incognita)));
}

const Nucleo = {
    /** @param {string[]} campi @returns {RispostaControllo} */
    controlla: (campi) => /** @type {RispostaControllo} */ (chiedi("sostra_controlla", campi)),
    /** @param {string[]} campi @returns {RispostaVerifica} */
    verifica: (campi) => /** @type {RispostaVerifica} */ (chiedi("sostra_verifica", campi)),
    /** @param {string[]} campi @returns {RispostaRelazione} */
    relazione: (campi) => /** @type {RispostaRelazione} */ (chiedi("sostra_relazione", campi)),
    /** @param {string[]} campi @param {number} incognita @returns {RispostaControllo} */
    controllaProgetto: (campi, incognita) =>
        /** @type {RispostaControllo} */ (chiediProgetto("sostra_controlla_progetto", campi, incognita)),
    /** @param {string[]} campi @param {number} incognita @returns {RispostaProgetto} */
    progetta: (campi, incognita) =>
        /** @type {RispostaProgetto} */ (chiediProgetto("sostra_progetta", campi, incognita)),
};

/**
 * The separators of the browser's first language, as the desktop takes its locale's.
 * @returns {{decimale: string, migliaia: string}}
 */
function separatori() {
    const lingua = navigator.languages[0] || navigator.language || "it-IT";
    let parti;
    try {
        parti = new Intl.NumberFormat(lingua).formatToParts(1234567.5);
    } catch {
        parti = new Intl.NumberFormat("it-IT").formatToParts(1234567.5);
    }
    const decimale = parti.find((p) => p.type === "decimal")?.value ?? ",";
    const migliaia = parti.find((p) => p.type === "group")?.value ?? "";
    return { decimale, migliaia };
}
