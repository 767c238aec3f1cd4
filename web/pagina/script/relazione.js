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
 * @param {string} tag
 * @param {Record<string, string | number>} attributi
 * @returns {SVGElement}
 */
function elementoSvg(tag, attributi) {
    const e = /** @type {SVGElement} */ (document.createElementNS(SVG, tag));
    for (const [nome, valore] of Object.entries(attributi)) {
        e.setAttribute(nome, String(valore));
    }
    return e;
}

/**
 * The caption's words in lines of about the box's width, the type's mean advance taken as half
 * its height.
 * @param {string} testo
 * @param {number} larghezza mm
 * @param {number} corpo mm
 */
function righeDidascalia(testo, larghezza, corpo) {
    const perRiga = Math.max(8, Math.floor(larghezza / (corpo * 0.5)));
    /** @type {string[]} */
    const righe = [];
    for (const parola of testo.split(" ")) {
        const ultima = righe.length - 1;
        if (ultima >= 0 && righe[ultima].length + 1 + parola.length <= perRiga) {
            righe[ultima] += ` ${parola}`;
        } else {
            righe.push(parola);
        }
    }
    return righe;
}

/**
 * The drawing from the core's geometry, in paper millimetres: the concrete outline, its
 * dimension lines, the bars and the caption.
 * @param {Disegno | null} disegno
 * @returns {SVGSVGElement}
 */
function disegnaSezione(disegno) {
    const svg = /** @type {SVGSVGElement} */ (document.createElementNS(SVG, "svg"));
    svg.id = "disegno-sezione";
    svg.setAttribute("role", "img");
    const corpo = (7.5 * 25.4) / 72;
    if (disegno === null) {
        svg.setAttribute("viewBox", "0 0 80 10");
        svg.setAttribute("aria-label", "Disegno della sezione non disponibile");
        const t = elementoSvg("text", { x: 0, y: 6, "font-size": corpo });
        t.textContent = "Disegno non disponibile.";
        svg.append(t);
        return svg;
    }
    const { larghezza, altezza } = disegno.riquadro;
    svg.setAttribute("viewBox", `0 0 ${larghezza} ${altezza}`);
    svg.setAttribute("width", `${larghezza}mm`);
    svg.setAttribute("height", `${altezza}mm`);
    svg.setAttribute("aria-label", `Disegno della sezione. ${disegno.didascalia}`);
    const grigio = Array.isArray(disegno.riempimento) ? `rgb(${disegno.riempimento.join(",")})` : disegno.riempimento ?? "#e8e8e8";
    const contorno = disegno.tratto_contorno ?? 0.35;
    const quote = disegno.tratto_quote ?? 0.18;
    if (disegno.sezione !== null) {
        const r = disegno.sezione;
        svg.append(elementoSvg("rect", { x: r.x, y: r.y, width: r.larghezza, height: r.altezza, fill: grigio, stroke: "#000", "stroke-width": contorno }));
    }
    for (const [x, y, raggio] of disegno.ferri) {
        svg.append(elementoSvg("circle", { cx: x, cy: y, r: raggio, fill: "#000" }));
    }
    for (const q of disegno.quote) {
        for (const [x1, y1, x2, y2] of [q.linea, ...q.tacche]) {
            svg.append(elementoSvg("line", { x1, y1, x2, y2, stroke: "#000", "stroke-width": quote }));
        }
        const [x, y] = q.testo;
        // Centred on the middle of its lower edge; a vertical one turned to be read from the right.
        const t = elementoSvg("text", { x, y, "font-size": corpo, "text-anchor": "middle", "dominant-baseline": "text-after-edge" });
        if (q.verticale) {
            t.setAttribute("transform", `rotate(-90 ${x} ${y})`);
        }
        t.textContent = q.scritta;
        svg.append(t);
    }
    if (disegno.didascalia) {
        const righe = righeDidascalia(disegno.didascalia, larghezza, corpo);
        const passo = disegno.riquadro.riga;
        righe.forEach((riga, i) => {
            const t = elementoSvg("text", { x: 0, y: altezza - (righe.length - 1 - i) * passo, "font-size": corpo, "dominant-baseline": "text-after-edge" });
            t.textContent = riga;
            svg.append(t);
        });
    }
    return svg;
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
    // The sheet scrolls in the dialog: from the keyboard too, with the arrows once it has focus.
    pagina.tabIndex = 0;
    pagina.setAttribute("role", "region");
    pagina.setAttribute("aria-label", "Foglio A4 della relazione");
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
