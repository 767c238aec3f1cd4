// A CSV sheet checked row by row by the core's batch pipeline, read a slice at a time so that
// memory stays flat whatever the file's size; the result is offered as a download.

// Large enough that reading, copying and handing over each slice costs little beside the core's
// own work on it; small enough that the page answers between two slices.
const FETTA = 4 << 20;

/**
 * Takes the output the core has produced so far, as a part of the download.
 * @param {number} maniglia
 * @param {Blob[]} parti
 */
function raccogliUscita(maniglia, parti) {
    const e = esportazioni();
    const lunghezza = e.sostra_csv_uscita_lunghezza(maniglia);
    if (lunghezza > 0) {
        // The Blob keeps its own copy of the bytes: the view of the module's memory will do.
        parti.push(new Blob([memoria(e.sostra_csv_uscita(maniglia), lunghezza)]));
        e.sostra_csv_svuota(maniglia);
    }
}

/**
 * Lets the page draw and answer between two slices: a message rather than a timer, which the
 * browser would hold back by some milliseconds each time once they follow one another.
 * @returns {Promise<void>}
 */
function respira() {
    return new Promise((risolvi) => {
        const { port1, port2 } = new MessageChannel();
        port1.onmessage = () => {
            port1.close();
            risolvi();
        };
        port2.postMessage(null);
    });
}

/**
 * The file's slices in order, each read while the core works on the one before it.
 * @param {File} file
 * @returns {AsyncGenerator<Uint8Array, void, void>}
 */
async function* fette(file) {
    /** @param {number} posto */
    const leggi = async (posto) => new Uint8Array(await file.slice(posto, posto + FETTA).arrayBuffer());
    let prossima = leggi(0);
    try {
        for (let posto = 0; posto < file.size; posto += FETTA) {
            const fetta = await prossima;
            if (posto + FETTA < file.size) {
                prossima = leggi(posto + FETTA);
            }
            yield fetta;
        }
    } finally {
        // A reading left behind when the loop stops early fails, if it does, unheard.
        prossima.catch(() => {});
    }
}

/**
 * Hands a slice to the core in its one input buffer.
 * @param {number} buffer
 * @param {Uint8Array} fetta
 */
function copiaNelNucleo(buffer, fetta) {
    new Uint8Array(esportazioni().memory.buffer, buffer, fetta.length).set(fetta);
}

/** @param {number} byte */
function dimensione(byte) {
    const mib = byte / (1 << 20);
    return mib >= 1 ? `${mib.toLocaleString("it-IT", { maximumFractionDigits: 1 })} MB` : `${Math.ceil(byte / 1024)} KB`;
}

/**
 * A modal box with the progress of a long check.
 * @param {string} nome
 */
function creaAvanzamento(nome) {
    const dialogo = document.createElement("dialog");
    dialogo.id = "avanzamento";
    dialogo.className = "msgbox";
    dialogo.setAttribute("aria-labelledby", "avanzamento-titolo");
    const titolo = blocco("h2", "barra-titolo", `Verifica di ${nome}`);
    titolo.id = "avanzamento-titolo";
    const barra = document.createElement("progress");
    barra.id = "avanzamento-barra";
    barra.max = 1;
    barra.value = 0;
    barra.setAttribute("aria-labelledby", titolo.id);
    const stato = blocco("p", "msgbox-corpo", "Lettura del file…");
    dialogo.append(titolo, barra, stato);
    dialogo.addEventListener("cancel", (evento) => evento.preventDefault());
    document.body.append(dialogo);
    dialogo.showModal();
    return {
        /**
         * Two passes over the file, each half of the bar: the encoding, then the check.
         * @param {number} letti @param {number} totale @param {boolean} verifica
         */
        aggiorna(letti, totale, verifica) {
            barra.value = totale > 0 ? (letti / totale + (verifica ? 1 : 0)) / 2 : 1;
            const fase = verifica ? "Verificati" : "Codifica: letti";
            stato.textContent = `${fase} ${dimensione(letti)} di ${dimensione(totale)}…`;
        },
        chiudi() {
            dialogo.close();
            dialogo.remove();
        },
    };
}

/**
 * @param {Blob[]} parti
 * @param {string} nome
 */
function offriDownload(parti, nome) {
    const url = URL.createObjectURL(new Blob(parti, { type: "text/csv" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = nome;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

/**
 * Checks every row of `file` and offers `<stem>-verificato.csv`.
 * @param {File} file
 */
async function verificaCsv(file) {
    if (!/\.csv$/i.test(file.name) && file.type !== "text/csv") {
        await messaggio(`«${file.name}» non è un foglio CSV: scegliere un file con estensione .csv.`);
        return;
    }
    const e = esportazioni();
    const { decimale, migliaia } = separatori();
    const maniglia = conBuffer(inquadra([decimale, migliaia, "", ""]), (p, n) => e.sostra_csv_apri(p, n));
    if (maniglia === 0) {
        await messaggio("Non è possibile avviare la verifica del foglio CSV.");
        return;
    }
    /** @type {Blob[]} */
    const parti = [];
    const avanzamento = creaAvanzamento(file.name);
    /** @type {EsitoCsv | null} */
    let esito = null;
    /** @type {string | null} */
    let guastoLettura = null;
    const buffer = e.sostra_alloca(FETTA);
    try {
        if (buffer === 0) {
            throw new Error("Memoria insufficiente per il nucleo di calcolo.");
        }
        // A first pass for the encoding alone, which the core looks at and does not keep: a
        // file that is UTF-8 to its end would otherwise wait in memory whole until its end.
        let letti = 0;
        for await (const fetta of fette(file)) {
            copiaNelNucleo(buffer, fetta);
            const decisa = e.sostra_csv_rileva(maniglia, buffer, fetta.length);
            letti += fetta.length;
            avanzamento.aggiorna(letti, file.size, false);
            if (decisa === 1) {
                break;
            }
            await respira();
        }
        letti = 0;
        for await (const fetta of fette(file)) {
            copiaNelNucleo(buffer, fetta);
            const avanti = e.sostra_csv_alimenta(maniglia, buffer, fetta.length);
            raccogliUscita(maniglia, parti);
            letti += fetta.length;
            avanzamento.aggiorna(letti, file.size, true);
            if (avanti === 0) {
                break;
            }
            await respira();
        }
        e.sostra_csv_fine(maniglia);
        raccogliUscita(maniglia, parti);
        esito = /** @type {EsitoCsv} */ (leggiRisposta(e.sostra_csv_esito(maniglia)));
    } catch (errore) {
        guastoLettura = errore instanceof Error ? errore.message : String(errore);
    } finally {
        if (buffer !== 0) {
            e.sostra_libera(buffer);
        }
        e.sostra_csv_chiudi(maniglia);
        avanzamento.chiudi();
    }
    if (esito === null) {
        await messaggio(`Il file «${file.name}» non può essere letto: ${guastoLettura ?? "errore sconosciuto"}.`);
        return;
    }
    if (esito.codice === 0 || parti.length > 0) {
        offriDownload(parti, `${file.name.replace(/\.[^.]*$/, "")}-verificato.csv`);
    }
    // The tool's lines, in its order: the encoding's notice, the fault, the summary.
    const righe = [esito.avviso ? `«${file.name}» ${esito.avviso}` : "", esito.guasto, esito.riepilogo];
    await messaggio(righe.filter((riga) => riga !== "").join("\n"));
}

/** The file chooser: a cancelled choice says so, a chosen file is checked. */
function scegliCsv() {
    const scelta = /** @type {HTMLInputElement} */ (document.getElementById("scegli-csv"));
    scelta.value = "";
    scelta.click();
}

function preparaCsv() {
    const scelta = /** @type {HTMLInputElement} */ (document.getElementById("scegli-csv"));
    scelta.addEventListener("change", () => {
        const file = scelta.files?.[0];
        if (file !== undefined) {
            void verificaCsv(file);
        }
    });
    scelta.addEventListener("cancel", () => void messaggio("Nessun file scelto: la verifica del foglio CSV non è stata eseguita."));
    document.addEventListener("dragover", (evento) => {
        if (evento.dataTransfer?.types.includes("Files") && document.querySelector("dialog[open]") === null) {
            evento.preventDefault();
            evento.dataTransfer.dropEffect = "copy";
        }
    });
    document.addEventListener("drop", (evento) => {
        evento.preventDefault();
        const file = evento.dataTransfer?.files[0];
        if (file !== undefined && document.querySelector("dialog[open]") === null) {
            void verificaCsv(file);
        }
    });
}
