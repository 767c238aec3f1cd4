// The one-page A4 calculation sheet of the check on screen: the same blocks, in the same order
// and columns, as the desktop's printed report, and the section drawn to scale.

const TITOLO_RELAZIONE = "Verifica di un pilastro in c.a. a sforzo normale centrato";
const METODO = "Metodo delle tensioni ammissibili";
const SVG = "http://www.w3.org/2000/svg";
// A sheet taller than the page is set again in type this much smaller, down to the floor.
const RIDUZIONE = 0.9;
const SCALA_MINIMA = 0.2;

/**
 * @param {string} tag
 * @param {string} [classe]
 * @param {string} [testo]
 * @returns {HTMLElement}
 */
function blocco(tag, classe, testo) {
    const e = document.createElement(tag);
    if (classe) {
        e.className = classe;
    }
    if (testo !== undefined) {
        e.textContent = testo;
    }
    return e;
}

/**
 * A line of the data: description, symbol, value and unit; a formula goes underneath.
 * @param {RigaRelazione} riga
 */
function rigaDati(riga) {
    const r = blocco("div", "riga-dati");
    r.append(blocco("span", "descrizione", riga.descrizione), blocco("span", "simbolo", riga.simbolo), blocco("span", "valore", riga.valore), blocco("span", "unita", riga.unita));
    if (riga.formula) {
        r.append(blocco("span", "formula", riga.formula));
    }
    return r;
}

/**
 * A line of a calculation: description, then "symbol = formula =", then the value and unit.
 * @param {RigaRelazione} riga
 */
function rigaCalcolo(riga) {
    const r = blocco("div", "riga-calcolo");
    const calcolo = `${riga.simbolo}${riga.formula ? ` = ${riga.formula}` : ""} =`;
    r.append(blocco("span", "descrizione", riga.descrizione), blocco("span", "calcolo", calcolo), blocco("span", "valore", riga.valore), blocco("span", "unita", riga.unita));
    return r;
}

/** @param {string} titolo */
function capitolo(titolo) {
    return blocco("h3", "capitolo", titolo);
}

/**
 * The drawing from the core's geometry, in paper millimetres.
 * @param {Disegno | null} disegno
 * @returns {SVGSVGElement}
 */
function disegnaSezione(disegno) {
    const svg = /** @type {SVGSVGElement} */ (document.createElementNS(SVG, "svg"));
    svg.id = "disegno-sezione";
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", "Disegno della sezione");
    if (disegno === null) {
        svg.setAttribute("viewBox", "0 0 80 20");
        svg.append(testoSvg({ x: 0, y: 6, testo: "Disegno non disponibile." }));
        return svg;
    }
    svg.setAttribute("viewBox", `0 0 ${disegno.larghezza} ${disegno.altezza}`);
    svg.setAttribute("width", `${disegno.larghezza}mm`);
    svg.setAttribute("height", `${disegno.altezza}mm`);
    for (const r of disegno.rettangoli ?? []) {
        const e = document.createElementNS(SVG, "rect");
        e.setAttribute("x", String(r.x));
        e.setAttribute("y", String(r.y));
        e.setAttribute("width", String(r.larghezza));
        e.setAttribute("height", String(r.altezza));
        e.setAttribute("fill", "none");
        e.setAttribute("stroke", "#000");
        e.setAttribute("stroke-width", String(r.spessore ?? 0.35));
        svg.append(e);
    }
    for (const l of disegno.linee ?? []) {
        const e = document.createElementNS(SVG, "line");
        e.setAttribute("x1", String(l.x1));
        e.setAttribute("y1", String(l.y1));
        e.setAttribute("x2", String(l.x2));
        e.setAttribute("y2", String(l.y2));
        e.setAttribute("stroke", "#000");
        e.setAttribute("stroke-width", String(l.spessore ?? 0.18));
        svg.append(e);
    }
    for (const c of disegno.cerchi ?? []) {
        const e = document.createElementNS(SVG, "circle");
        e.setAttribute("cx", String(c.x));
        e.setAttribute("cy", String(c.y));
        e.setAttribute("r", String(c.raggio));
        e.setAttribute("fill", c.pieno === false ? "none" : "#000");
        e.setAttribute("stroke", "#000");
        e.setAttribute("stroke-width", "0.18");
        svg.append(e);
    }
    for (const t of disegno.testi ?? []) {
        svg.append(testoSvg(t));
    }
    if (disegno.avviso) {
        svg.append(testoSvg({ x: 0, y: 6, testo: disegno.avviso }));
    }
    return svg;
}

/**
 * @param {{ x: number, y: number, testo: string, allineamento?: "inizio" | "centro" | "fine", corpo?: number, ruotato?: boolean }} t
 */
function testoSvg(t) {
    const e = document.createElementNS(SVG, "text");
    e.setAttribute("x", String(t.x));
    e.setAttribute("y", String(t.y));
    // 7.5 points, as the sheet's small type, in millimetres.
    e.setAttribute("font-size", String(((t.corpo ?? 7.5) * 25.4) / 72));
    e.setAttribute("text-anchor", t.allineamento === "centro" ? "middle" : t.allineamento === "fine" ? "end" : "start");
    if (t.ruotato) {
        e.setAttribute("transform", `rotate(-90 ${t.x} ${t.y})`);
    }
    e.textContent = t.testo;
    return e;
}

/**
 * @param {Extract<RispostaRelazione, { ok: true }>} r
 * @param {string} programma
 * @param {string} quando
 * @returns {HTMLElement}
 */
function creaFoglio(r, programma, quando) {
    const foglio = blocco("article", "foglio");
    foglio.setAttribute("aria-label", `Relazione di calcolo: ${r.nome_sezione}`);
    const testa = blocco("div", "intestazione");
    testa.append(blocco("span", "", programma), blocco("span", "quando", quando));
    foglio.append(testa, blocco("h1", "titolo", TITOLO_RELAZIONE), blocco("p", "metodo", METODO), blocco("h2", "sezione", `Relazione di calcolo: ${r.nome_sezione}`), blocco("hr", "regola"));

    const affiancati = blocco("div", "dati-disegno");
    const dati = blocco("section", "dati");
    const [primo, ...altri] = r.capitoli;
    if (primo !== undefined) {
        dati.append(capitolo(`1. ${primo.titolo}`), ...primo.righe.map(rigaDati));
    }
    const disegno = blocco("section", "disegno");
    disegno.append(capitolo("Disegno della sezione"), disegnaSezione(r.disegno));
    affiancati.append(dati, disegno);
    foglio.append(affiancati);

    altri.forEach((c, i) => {
        const s = blocco("section", "calcolo");
        s.append(capitolo(`${i + 2}. ${c.titolo}`), ...c.righe.map(rigaCalcolo));
        foglio.append(s);
    });
    const esito = blocco("section", "esito");
    esito.append(capitolo(`${r.capitoli.length + 1}. Esito della verifica`));
    for (const verdetto of [r.esito.VerCls, r.esito.VerFer]) {
        esito.append(blocco("p", verdetto.startsWith("ATTENZIONE") ? "verdetto attenzione" : "verdetto", verdetto));
    }
    foglio.append(esito);
    const note = blocco("section", "note");
    note.append(blocco("h4", "", "Note"));
    for (const nota of r.note) {
        note.append(blocco("p", "", `– ${nota}`));
    }
    foglio.append(note);
    const piede = blocco("footer", "piede");
    piede.append(blocco("span", "", `Relazione prodotta con ${programma}. I risultati devono essere controllati da un ingegnere abilitato, che firma il progetto.`), blocco("span", "pagina", "Pagina 1 di 1"));
    foglio.append(piede);
    return foglio;
}

/**
 * A sheet taller than the page is set again in smaller type until it fits, as on paper.
 * @param {HTMLElement} foglio already in the document
 */
function adattaFoglio(foglio) {
    let scala = 1;
    foglio.style.setProperty("--scala", "1");
    const piede = /** @type {HTMLElement} */ (foglio.querySelector(".piede"));
    const note = /** @type {HTMLElement} */ (foglio.querySelector(".note"));
    while (note.getBoundingClientRect().bottom > piede.getBoundingClientRect().top && scala * RIDUZIONE >= SCALA_MINIMA) {
        scala *= RIDUZIONE;
        foglio.style.setProperty("--scala", String(scala));
    }
}

/**
 * Shows the sheet in the preview, with the commands to print it and to save it as a PDF.
 * @param {HTMLElement} foglio
 * @param {string} nome the section's name
 */
async function anteprima(foglio, nome) {
    const dialogo = document.createElement("dialog");
    dialogo.id = "Anteprima";
    dialogo.className = "anteprima";
    const titolo = blocco("h2", "barra-titolo", `Relazione di calcolo - ${nome}`);
    titolo.id = "Anteprima-titolo";
    dialogo.setAttribute("aria-labelledby", titolo.id);
    const comandi = blocco("div", "comandi");
    /**
     * @param {string} testo
     * @param {() => void} azione
     */
    const comando = (testo, azione) => {
        const b = /** @type {HTMLButtonElement} */ (blocco("button", "pulsante", testo));
        b.type = "button";
        b.addEventListener("click", azione);
        comandi.append(b);
        return b;
    };
    comando("Stampa…", () => stampa(foglio, null));
    comando("Esporta in PDF…", () => stampa(foglio, nome));
    const chiudi = comando("Chiudi", () => dialogo.close());
    chiudi.dataset.predefinito = "1";
    const pagina = blocco("div", "pagina-anteprima");
    pagina.append(foglio);
    dialogo.append(titolo, comandi, pagina);
    tastieraDialogo(dialogo);
    const mostrato = mostraModale(dialogo, chiudi);
    adattaFoglio(foglio);
    await mostrato;
}

/**
 * Prints the sheet alone; with `nome`, the document takes the section's name, which the
 * browser proposes as the PDF's file name.
 * @param {HTMLElement} foglio
 * @param {string | null} nome
 */
function stampa(foglio, nome) {
    const copia = /** @type {HTMLElement} */ (foglio.cloneNode(true));
    const contenitore = blocco("div", "");
    contenitore.id = "stampa";
    contenitore.append(copia);
    document.body.append(contenitore);
    const titolo = document.title;
    if (nome !== null) {
        document.title = nome;
    }
    adattaFoglio(copia);
    try {
        window.print();
    } finally {
        document.title = titolo;
        contenitore.remove();
    }
}
