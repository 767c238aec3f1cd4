// Each window is built from its layout table: every control at its designed place (15 twips to
// a CSS pixel), with the designed fonts and colours, and its accessible name and role.

const TWIP = 15;

/** The designed faces, each with faces of the same metrics that a browser is likely to have. */
const FAMIGLIE = /** @type {Record<string, string>} */ ({
    Arial: '"Arial", "Liberation Sans", "Helvetica", sans-serif',
    // A narrow bitmap face: where Tahoma is missing, the narrow cuts the desktop takes fit its captions.
    "MS Sans Serif": '"MS Sans Serif", "Tahoma", "Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed", "DejaVu Sans", sans-serif',
    "Times New Roman": '"Times New Roman", "Liberation Serif", serif',
    Symbol: '"Times New Roman", "Liberation Serif", "DejaVu Serif", serif',
});

/** The platform's colours the tables name by their role. */
const COLORI_RUOLO = /** @type {Record<string, string>} */ ({
    Dark: "#a0a0a0",
    Mid: "#b8b8b8",
    Light: "#ffffff",
    Shadow: "#696969",
    WindowText: "#000000",
});

/** @param {number} twip */
function px(twip) {
    return `${twip / TWIP}px`;
}

/**
 * The caption without its "&" marks, and the access letter, if any.
 * @param {string} testo
 * @returns {{ testo: string, lettera: string | null, posto: number }}
 */
function accesso(testo) {
    const posto = testo.search(/&[^&]/);
    const pulito = testo.replace(/&(.)/g, "$1");
    return posto < 0 ? { testo: pulito, lettera: null, posto: -1 } : { testo: pulito, lettera: testo[posto + 1].toUpperCase(), posto };
}

/**
 * Writes a caption into `elemento`, its access letter underlined.
 * @param {HTMLElement} elemento
 * @param {string} testo
 */
function scriviDidascalia(elemento, testo) {
    const { testo: pulito, lettera, posto } = accesso(testo);
    elemento.textContent = "";
    if (lettera === null) {
        elemento.textContent = pulito;
        return;
    }
    const u = document.createElement("u");
    u.textContent = pulito[posto];
    elemento.append(pulito.slice(0, posto), u, pulito.slice(posto + 1));
}

/**
 * @param {HTMLElement} elemento
 * @param {Controllo} c
 */
function applicaAspetto(elemento, c) {
    const s = elemento.style;
    s.left = px(c.place.left);
    s.top = px(c.place.top);
    s.width = px(c.place.width);
    s.height = px(c.place.height);
    if (c.font !== null) {
        const famiglia = c.font.family ?? "MS Sans Serif";
        s.fontFamily = FAMIGLIE[famiglia] ?? `"${famiglia}", sans-serif`;
        // Whole pixels, as the desktop sets its faces.
        s.fontSize = `${Math.round((c.font.points * 96) / 72)}px`;
        s.fontWeight = c.font.bold ? "bold" : "normal";
        s.fontStyle = c.font.italic ? "italic" : "normal";
    }
    if (c.foreground !== null) {
        const grande = c.font !== null && (c.font.points >= 18 || (c.font.bold && c.font.points >= 14));
        s.color = c.background !== null ? coloreLeggibile(c.foreground, c.background, grande) : c.foreground;
    }
    if (c.background !== null) {
        s.backgroundColor = c.background;
    }
    s.textAlign = c.align === "Centre" ? "center" : c.align === "Right" ? "right" : "left";
    if (c.tooltip !== null) {
        elemento.title = c.tooltip;
    }
    if (c.pointer !== null && IMMAGINI[c.pointer.picture] !== undefined) {
        s.cursor = `url("${IMMAGINI[c.pointer.picture]}") ${c.pointer.hotX} ${c.pointer.hotY}, pointer`;
    }
}

/**
 * @param {string} colore "#rrggbb"
 * @returns {number} its relative luminance, as the contrast of text is measured
 */
function luminanza(colore) {
    const [r, g, b] = [1, 3, 5].map((i) => {
        const c = parseInt(colore.slice(i, i + 2), 16) / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/**
 * The designed text colour, or the nearest darker one that reads against its ground (a
 * contrast of 4.5, or 3 for large text): a few captions were designed grey on grey.
 * @param {string} primo
 * @param {string} sfondo
 * @param {boolean} grande
 * @returns {string}
 */
function coloreLeggibile(primo, sfondo, grande) {
    const minimo = grande ? 3 : 4.5;
    const chiaro = luminanza(sfondo) + 0.05;
    for (let fattore = 1; fattore > 0; fattore -= 0.02) {
        const colore = `#${[1, 3, 5]
            .map((i) => Math.floor(parseInt(primo.slice(i, i + 2), 16) * fattore).toString(16).padStart(2, "0"))
            .join("")}`;
        if (chiaro / (luminanza(colore) + 0.05) >= minimo) {
            return colore;
        }
    }
    return "#000000";
}

/**
 * A drop-down combo: an editable field that keeps what is typed, and a button that drops the
 * list down; picking an item copies its label into the field.
 * @param {Controllo} c
 * @returns {{ cornice: HTMLElement, campo: HTMLInputElement }}
 */
function creaCombo(c) {
    const cornice = document.createElement("div");
    cornice.className = "combo";
    const campo = document.createElement("input");
    campo.type = "text";
    campo.id = c.name;
    campo.value = c.text ?? "";
    campo.setAttribute("role", "combobox");
    campo.setAttribute("aria-autocomplete", "none");
    campo.setAttribute("aria-expanded", "false");
    campo.setAttribute("aria-controls", `${c.name}-elenco`);
    campo.autocomplete = "off";
    campo.spellcheck = false;
    const freccia = document.createElement("button");
    freccia.type = "button";
    freccia.className = "freccia";
    freccia.tabIndex = -1;
    freccia.setAttribute("aria-hidden", "true");
    const elenco = document.createElement("ul");
    elenco.id = `${c.name}-elenco`;
    elenco.className = "elenco";
    elenco.setAttribute("role", "listbox");
    elenco.hidden = true;
    c.items.forEach((voce, i) => {
        const li = document.createElement("li");
        li.id = `${c.name}-voce-${i}`;
        li.setAttribute("role", "option");
        li.setAttribute("aria-selected", "false");
        li.textContent = voce;
        li.addEventListener("mousedown", (evento) => {
            evento.preventDefault();
            campo.value = voce;
            chiudiCombo(campo);
            campo.focus();
        });
        elenco.append(li);
    });
    freccia.addEventListener("mousedown", (evento) => {
        evento.preventDefault();
        campo.focus();
        if (comboAperta(campo)) {
            chiudiCombo(campo);
        } else {
            apriCombo(campo);
        }
    });
    campo.addEventListener("blur", () => chiudiCombo(campo));
    campo.addEventListener("keydown", (evento) => tastoCombo(campo, evento));
    cornice.append(campo, freccia, elenco);
    return { cornice, campo };
}

/** @param {HTMLInputElement} campo */
function elencoDi(campo) {
    return /** @type {HTMLUListElement} */ (document.getElementById(`${campo.id}-elenco`));
}

/** @param {HTMLInputElement} campo */
function comboAperta(campo) {
    return campo.getAttribute("aria-expanded") === "true";
}

/** @param {HTMLInputElement} campo */
function apriCombo(campo) {
    const elenco = elencoDi(campo);
    elenco.hidden = false;
    campo.setAttribute("aria-expanded", "true");
    const voci = [...elenco.children];
    const scelta = voci.findIndex((li) => li.textContent === campo.value);
    evidenzia(campo, scelta);
}

/** @param {HTMLInputElement} campo */
function chiudiCombo(campo) {
    const elenco = elencoDi(campo);
    if (elenco === null) {
        return;
    }
    elenco.hidden = true;
    campo.setAttribute("aria-expanded", "false");
    campo.removeAttribute("aria-activedescendant");
}

/**
 * @param {HTMLInputElement} campo
 * @param {number} indice -1: none
 */
function evidenzia(campo, indice) {
    const voci = [...elencoDi(campo).children];
    voci.forEach((li, i) => li.setAttribute("aria-selected", String(i === indice)));
    if (indice >= 0) {
        campo.setAttribute("aria-activedescendant", voci[indice].id);
        voci[indice].scrollIntoView({ block: "nearest" });
    } else {
        campo.removeAttribute("aria-activedescendant");
    }
}

/**
 * Alt+Down or F4 opens the list; Up and Down move in it, or pick the next item when it is
 * closed, as a desktop combo does; Enter takes the highlighted item, Esc closes the list.
 * @param {HTMLInputElement} campo
 * @param {KeyboardEvent} evento
 */
function tastoCombo(campo, evento) {
    const voci = [...elencoDi(campo).children];
    const aperta = comboAperta(campo);
    const attuale = voci.findIndex((li) => li.getAttribute("aria-selected") === "true");
    const corrente = aperta ? attuale : voci.findIndex((li) => li.textContent === campo.value);
    if ((evento.key === "ArrowDown" && evento.altKey) || evento.key === "F4") {
        evento.preventDefault();
        evento.stopPropagation();
        if (aperta) {
            chiudiCombo(campo);
        } else {
            apriCombo(campo);
        }
        return;
    }
    if ((evento.key === "ArrowDown" || evento.key === "ArrowUp") && !evento.altKey) {
        evento.preventDefault();
        const passo = evento.key === "ArrowDown" ? 1 : -1;
        const prossimo = Math.min(voci.length - 1, Math.max(0, corrente < 0 ? 0 : corrente + passo));
        if (aperta) {
            evidenzia(campo, prossimo);
        } else if (voci.length > 0) {
            campo.value = voci[prossimo].textContent ?? "";
        }
        return;
    }
    if (!aperta) {
        return;
    }
    if (evento.key === "Enter") {
        evento.preventDefault();
        evento.stopPropagation();
        if (attuale >= 0) {
            campo.value = voci[attuale].textContent ?? "";
        }
        chiudiCombo(campo);
    } else if (evento.key === "Escape") {
        evento.preventDefault();
        evento.stopPropagation();
        chiudiCombo(campo);
    }
}

/**
 * A list of lines, not sorted; a click or the arrow keys highlight one, nothing more.
 * @param {Controllo} c
 * @returns {HTMLElement}
 */
function creaElenco(c) {
    const elenco = document.createElement("div");
    elenco.className = "lista";
    elenco.setAttribute("role", "listbox");
    c.items.forEach((riga, i) => {
        const voce = document.createElement("div");
        voce.id = `${c.name}-riga-${i}`;
        voce.setAttribute("role", "option");
        voce.setAttribute("aria-selected", "false");
        // An empty line keeps its height, and a name for whoever hears the list.
        voce.textContent = riga === "" ? "\u00a0" : riga;
        if (riga.trim() === "") {
            voce.setAttribute("aria-label", "riga vuota");
        }
        voce.addEventListener("mousedown", () => scegliRiga(elenco, i));
        elenco.append(voce);
    });
    elenco.addEventListener("keydown", (evento) => {
        const righe = elenco.children.length;
        const attuale = [...elenco.children].findIndex((v) => v.getAttribute("aria-selected") === "true");
        const pagina = Math.max(1, Math.floor(elenco.clientHeight / 13) - 1);
        /** @type {Record<string, number>} */
        const passi = { ArrowDown: attuale + 1, ArrowUp: attuale - 1, Home: 0, End: righe - 1, PageDown: attuale + pagina, PageUp: attuale - pagina };
        if (evento.key in passi && !evento.altKey && !evento.ctrlKey) {
            evento.preventDefault();
            scegliRiga(elenco, Math.min(righe - 1, Math.max(0, passi[evento.key])));
        }
    });
    return elenco;
}

/**
 * @param {HTMLElement} elenco
 * @param {number} indice
 */
function scegliRiga(elenco, indice) {
    [...elenco.children].forEach((v, i) => v.setAttribute("aria-selected", String(i === indice)));
    const voce = /** @type {HTMLElement} */ (elenco.children[indice]);
    elenco.setAttribute("aria-activedescendant", voce.id);
    voce.scrollIntoView({ block: "nearest" });
}

/**
 * @param {Controllo} c
 * @returns {HTMLElement} the element that holds the control's place
 */
function creaControllo(c) {
    switch (c.kind) {
        case "Frame": {
            const cornice = document.createElement("div");
            cornice.className = c.text ? "cornice con-titolo" : "cornice";
            cornice.setAttribute("role", "group");
            const bordo = document.createElement("div");
            bordo.className = "bordo";
            cornice.append(bordo);
            if (c.text) {
                const titolo = document.createElement("span");
                titolo.className = "titolo-cornice";
                titolo.id = `${c.name}-titolo`;
                titolo.textContent = c.text;
                cornice.setAttribute("aria-labelledby", titolo.id);
                cornice.append(titolo);
            }
            return cornice;
        }
        case "Label": {
            const etichetta = document.createElement(c.buddy ? "label" : "span");
            if (etichetta instanceof HTMLLabelElement && c.buddy) {
                etichetta.htmlFor = c.buddy;
            }
            etichetta.className = "etichetta";
            scriviDidascalia(etichetta, c.text ?? "");
            return etichetta;
        }
        case "InputText":
        case "ResultText": {
            const campo = document.createElement("input");
            campo.type = "text";
            campo.className = c.kind === "ResultText" ? "campo risultato" : "campo";
            campo.readOnly = c.kind === "ResultText";
            campo.autocomplete = "off";
            campo.spellcheck = false;
            campo.value = c.text ?? "";
            return campo;
        }
        case "Combo":
            return creaCombo(c).cornice;
        case "Button": {
            const pulsante = document.createElement("button");
            pulsante.type = "button";
            pulsante.className = "pulsante";
            scriviDidascalia(pulsante, c.text ?? "");
            const { lettera } = accesso(c.text ?? "");
            if (lettera !== null) {
                pulsante.setAttribute("aria-keyshortcuts", `Alt+${lettera}`);
            }
            return pulsante;
        }
        case "Picture": {
            const immagine = document.createElement("img");
            immagine.className = "immagine";
            immagine.alt = "";
            immagine.src = IMMAGINI[c.text ?? ""] ?? "";
            immagine.draggable = false;
            return immagine;
        }
        case "Line": {
            const linea = document.createElement("div");
            linea.className = "linea";
            linea.setAttribute("aria-hidden", "true");
            return linea;
        }
        case "TextBox": {
            const testo = document.createElement("textarea");
            testo.className = c.border ? "testo" : "testo senza-bordo";
            testo.readOnly = true;
            testo.spellcheck = false;
            testo.value = c.text ?? "";
            return testo;
        }
        case "ListBox":
            return creaElenco(c);
        case "Shape": {
            const forma = document.createElement("div");
            forma.className = "forma";
            forma.setAttribute("aria-hidden", "true");
            return forma;
        }
    }
    return document.createElement("div");
}

/**
 * @param {Controllo} c
 * @returns {boolean} whether the control takes the keyboard focus at all
 */
function prendeFuoco(c) {
    return ["InputText", "ResultText", "Combo", "Button", "TextBox", "ListBox"].includes(c.kind);
}

/**
 * A window's client area built afresh from its layout.
 * @param {Finestra} finestra
 * @returns {HTMLElement}
 */
function creaArea(finestra) {
    const area = document.createElement("div");
    area.className = "area";
    area.style.width = px(finestra.window.clientWidth);
    area.style.height = px(finestra.window.clientHeight);
    /** @type {Map<string, HTMLElement>} */
    const posti = new Map();
    // Pictures, labels, shapes and lines lie beneath the controls that are windows of their own.
    const sotto = ["Picture", "Label", "Shape", "Line"];
    const ordinati = [...finestra.controls].sort((a, b) => Number(sotto.includes(b.kind)) - Number(sotto.includes(a.kind)));
    for (const c of ordinati) {
        const elemento = creaControllo(c);
        applicaAspetto(elemento, c);
        if (c.kind === "Line") {
            disponiLinea(elemento, c);
        }
        if (c.kind === "Shape") {
            elemento.style.borderWidth = c.background !== null && c.foreground === c.background ? "0" : `${c.lineWidth}px`;
            elemento.style.borderColor = c.foreground ?? COLORI_RUOLO[c.colorRole ?? ""] ?? "#000";
        }
        const focale = c.kind === "Combo" ? /** @type {HTMLElement} */ (elemento.querySelector("input")) : elemento;
        if (c.kind !== "Combo") {
            elemento.id = c.name;
        }
        if (prendeFuoco(c)) {
            focale.tabIndex = c.tabStop ? 0 : -1;
            focale.dataset.ordine = String(c.tabIndex);
            focale.dataset.tabStop = c.tabStop ? "1" : "0";
            if (c.accessibleName !== null) {
                focale.setAttribute("aria-label", c.accessibleName);
            }
            if (c.isDefault) {
                focale.dataset.predefinito = "1";
            }
        }
        if (c.kind === "Combo" && c.tooltip !== null) {
            focale.title = c.tooltip;
        }
        posti.set(c.name, elemento);
    }
    // In the designed order, each inside its frame, so that each place counts from its container.
    for (const c of ordinati) {
        const elemento = /** @type {HTMLElement} */ (posti.get(c.name));
        const contenitore = c.parent !== null ? posti.get(c.parent) ?? area : area;
        contenitore.append(elemento);
    }
    return area;
}

/**
 * @param {HTMLElement} linea
 * @param {Controllo} c
 */
function disponiLinea(linea, c) {
    const colore = c.foreground ?? COLORI_RUOLO[c.colorRole ?? ""] ?? "#000";
    const s = linea.style;
    const orizzontale = Math.abs(c.place.width) >= Math.abs(c.place.height);
    s.width = orizzontale ? px(c.place.width + TWIP) : `${c.lineWidth}px`;
    s.height = orizzontale ? `${c.lineWidth}px` : px(c.place.height + TWIP);
    s.backgroundColor = colore;
}

/**
 * The controls of a window that Tab visits, in its order.
 * @param {HTMLElement} radice
 * @returns {HTMLElement[]}
 */
function cicloTab(radice) {
    return [.../** @type {NodeListOf<HTMLElement>} */ (radice.querySelectorAll("[data-ordine]"))]
        .filter((e) => e.dataset.tabStop === "1")
        .sort((a, b) => Number(a.dataset.ordine) - Number(b.dataset.ordine));
}

/**
 * Tab and Shift+Tab through a window's cycle, from whichever control holds the focus (one that
 * is not a tab stop moves on from its own place in the order).
 * @param {HTMLElement} radice
 * @param {boolean} indietro
 */
function spostaTab(radice, indietro) {
    const ciclo = cicloTab(radice);
    if (ciclo.length === 0) {
        return;
    }
    const attivo = document.activeElement;
    const ordine = attivo instanceof HTMLElement && radice.contains(attivo) && attivo.dataset.ordine !== undefined ? Number(attivo.dataset.ordine) : null;
    let prossimo;
    if (ordine === null) {
        prossimo = indietro ? ciclo[ciclo.length - 1] : ciclo[0];
    } else if (indietro) {
        prossimo = [...ciclo].reverse().find((e) => Number(e.dataset.ordine) < ordine) ?? ciclo[ciclo.length - 1];
    } else {
        prossimo = ciclo.find((e) => Number(e.dataset.ordine) > ordine) ?? ciclo[0];
    }
    prossimo.focus();
    if (prossimo instanceof HTMLInputElement) {
        prossimo.select();
    }
}

/**
 * A secondary window as a modal dialog, built afresh: its title bar and client area.
 * @param {Finestra} finestra
 * @returns {HTMLDialogElement}
 */
function creaDialogo(finestra) {
    const dialogo = document.createElement("dialog");
    dialogo.id = finestra.window.name;
    dialogo.className = "finestra";
    const barra = document.createElement("div");
    barra.className = "barra-titolo";
    if (finestra.window.icon !== null && IMMAGINI[finestra.window.icon] !== undefined) {
        const icona = document.createElement("img");
        icona.src = IMMAGINI[finestra.window.icon];
        icona.alt = "";
        barra.append(icona);
    }
    const titolo = document.createElement("h2");
    titolo.id = `${finestra.window.name}-titolo`;
    titolo.textContent = finestra.window.title;
    barra.append(titolo);
    dialogo.setAttribute("aria-labelledby", titolo.id);
    dialogo.append(barra, creaArea(finestra));
    return dialogo;
}
