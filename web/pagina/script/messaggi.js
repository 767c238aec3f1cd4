// Modal windows: the message box, and showing a dialog until it closes. Esc closes neither:
// the windows have no cancel button.

const ICONA_STOP =
    "data:image/svg+xml," +
    encodeURIComponent(
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><circle cx="16" cy="16" r="14" fill="#c8102e" stroke="#7a0a1c"/>' +
            '<path d="M10 10l12 12M22 10L10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/></svg>',
    );

/**
 * Shows `dialogo` modally and waits until it closes; then it is removed, so that the next
 * showing builds it afresh, and the focus goes back where it was.
 * @param {HTMLDialogElement} dialogo
 * @param {HTMLElement | null} primo the control that takes the focus at opening
 * @returns {Promise<void>}
 */
function mostraModale(dialogo, primo) {
    const prima = document.activeElement;
    dialogo.addEventListener("cancel", (evento) => evento.preventDefault());
    document.body.append(dialogo);
    return new Promise((risolvi) => {
        dialogo.addEventListener(
            "close",
            () => {
                dialogo.remove();
                if (prima instanceof HTMLElement && prima.isConnected) {
                    prima.focus();
                }
                risolvi();
            },
            { once: true },
        );
        dialogo.showModal();
        // Every opening shows its texts from the top, nothing selected.
        for (const testo of dialogo.querySelectorAll("textarea")) {
            testo.setSelectionRange(0, 0);
            testo.scrollTop = 0;
        }
        (primo ?? cicloTab(dialogo)[0])?.focus();
    });
}

/**
 * The message box: titled with the program's name, OK alone or Yes and No.
 * @param {string} testo
 * @param {{ siNo?: boolean, stop?: boolean, noPredefinito?: boolean }} [opzioni]
 * @returns {Promise<"ok" | "si" | "no">}
 */
async function messaggio(testo, opzioni = {}) {
    const dialogo = document.createElement("dialog");
    dialogo.id = "msgbox";
    dialogo.className = "msgbox";
    dialogo.setAttribute("role", "alertdialog");
    dialogo.setAttribute("aria-labelledby", "msgbox-titolo");
    dialogo.setAttribute("aria-describedby", "msgbox-testo");
    const titolo = document.createElement("h2");
    titolo.id = "msgbox-titolo";
    titolo.className = "barra-titolo";
    titolo.textContent = DATI_LAYOUT.testi.titolo ?? "Sostra 2000";
    const corpo = document.createElement("div");
    corpo.className = "msgbox-corpo";
    if (opzioni.stop) {
        const icona = document.createElement("img");
        icona.src = ICONA_STOP;
        icona.alt = "Errore";
        icona.width = 32;
        icona.height = 32;
        corpo.append(icona);
    }
    const paragrafo = document.createElement("p");
    paragrafo.id = "msgbox-testo";
    paragrafo.textContent = testo;
    corpo.append(paragrafo);
    const pulsanti = document.createElement("div");
    pulsanti.className = "msgbox-pulsanti";
    /** @type {"ok" | "si" | "no"} */
    let risposta = opzioni.siNo ? "no" : "ok";
    /**
     * @param {string} id
     * @param {string} didascalia
     * @param {"ok" | "si" | "no"} valore
     */
    const pulsante = (id, didascalia, valore) => {
        const b = document.createElement("button");
        b.type = "button";
        b.id = id;
        b.className = "pulsante";
        scriviDidascalia(b, didascalia);
        b.addEventListener("click", () => {
            risposta = valore;
            dialogo.close();
        });
        pulsanti.append(b);
        return b;
    };
    let predefinito;
    if (opzioni.siNo) {
        const si = pulsante("msgbox-si", "&Sì", "si");
        const no = pulsante("msgbox-no", "&No", "no");
        predefinito = opzioni.noPredefinito ? no : si;
    } else {
        predefinito = pulsante("msgbox-ok", "OK", "ok");
    }
    dialogo.append(titolo, corpo, pulsanti);
    dialogo.addEventListener("keydown", (evento) => {
        // Esc answers as the last button does; the access letters press their button.
        if (evento.key === "Escape") {
            evento.preventDefault();
            evento.stopPropagation();
            risposta = opzioni.siNo ? "no" : "ok";
            dialogo.close();
        } else if (evento.altKey && opzioni.siNo && /^[sn]$/i.test(evento.key)) {
            evento.preventDefault();
            evento.stopPropagation();
            risposta = evento.key.toLowerCase() === "s" ? "si" : "no";
            dialogo.close();
        }
    });
    await mostraModale(dialogo, predefinito);
    return risposta;
}

/**
 * Enter presses the focused button, else the window's default one; Tab keeps to the window.
 * @param {HTMLDialogElement} dialogo
 */
function tastieraDialogo(dialogo) {
    dialogo.addEventListener("keydown", (evento) => {
        if (evento.key === "Escape") {
            evento.preventDefault();
            evento.stopPropagation();
        } else if (evento.key === "Tab" && !evento.ctrlKey && !evento.altKey) {
            evento.preventDefault();
            evento.stopPropagation();
            spostaTab(dialogo, evento.shiftKey);
        } else if (evento.key === "Enter" && !evento.altKey && !evento.ctrlKey) {
            evento.preventDefault();
            evento.stopPropagation();
            const bersaglio = evento.target instanceof HTMLButtonElement ? evento.target : dialogo.querySelector("[data-predefinito]");
            if (bersaglio instanceof HTMLElement) {
                bersaglio.click();
            }
        }
    });
}
