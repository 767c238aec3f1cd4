// sostra.wasm under Node, as the page loads it: no imports at all. Calls the C interface with
// framed requests; the replies are copied out of the module's memory.

const incognite = { ferri: 0, altezza: 1, lato: 2 };

export function Modulo(byte) {
    const istanza = new WebAssembly.Instance(new WebAssembly.Module(byte), {});
    const e = istanza.exports;
    let capienza = 0;
    let buffer = 0;

    const scrivi = (richiesta) => {
        if (richiesta.length > capienza) {
            if (buffer) e.sostra_libera(buffer);
            capienza = Math.max(richiesta.length, 4096);
            buffer = e.sostra_alloca(capienza);
        }
        new Uint8Array(e.memory.buffer, buffer, richiesta.length).set(richiesta);
    };
    const risposta = (puntatore) =>
        Buffer.from(new Uint8Array(e.memory.buffer, puntatore, e.sostra_risposta_lunghezza()));

    return {
        esportazioni: e,
        // The requests of a file of framed nine-field requests, back to back.
        dividi(tutto) {
            const richieste = [];
            let p = 0;
            while (p < tutto.length) {
                const inizio = p;
                for (let campo = 0; campo < 9 && p < tutto.length; campo++) {
                    p += 4 + (p + 4 <= tutto.length ? tutto.readUInt32LE(p) : 0);
                }
                richieste.push(tutto.subarray(inizio, Math.min(p, tutto.length)));
            }
            return richieste;
        },
        // The reply of MODE (as sostra-capi-nativo names it) to one request, copied.
        rispondi(modo, richiesta) {
            scrivi(richiesta);
            const n = richiesta.length;
            const [funzione, incognita] = modo.split("-");
            let puntatore;
            if (incognita === undefined) {
                puntatore = { controlla: e.sostra_controlla, verifica: e.sostra_verifica, relazione: e.sostra_relazione }[funzione](buffer, n);
            } else if (funzione === "progetta") {
                puntatore = e.sostra_progetta(buffer, n, incognite[incognita]);
            } else {
                puntatore = e.sostra_controlla_progetto(buffer, n, incognite[incognita]);
            }
            return risposta(puntatore);
        },
    };
}
