// The main window: the check, the design entries, the report, the menu and the keyboard, as
// the desktop program has them.

const PRINCIPALE = "Form_Sostra";
// Each input of a check lives in one control, in the order the core reads them.
const INGRESSI = /** @type {const} */ ([
    ["AltzSez", "txtAltzSez"],
    ["BaseSez", "txtBaseSez"],
    ["Rbk", "ComboRbk"],
    ["NumFer", "txtNumFer"],
    ["DiaFer", "txtDiaFer"],
    ["Ferri", "ComboFerri"],
    ["SforzNorm", "txtSforzNorm"],
]);
// Each result in one control, written in this order.
const RISULTATI = /** @type {const} */ ([
    ["AreaFer", "txtAreaFer"],
    ["AreaCls", "txtAreaCls"],
    ["TensAmFer", "txtTensAmFer"],
    ["TensAmCls", "txtTensAmCls"],
    ["TensEfFer", "txtTensEfFer"],
    ["TensEfCls", "txtTensEfCls"],
    ["VerCls", "txtVerCls"],
    ["VerFer", "txtVerFer"],
]);
// What "Annulla" writes, in this order: the window as it starts.
const ANNULLA = ["txtAltzSez", "txtBaseSez", "ComboRbk", "txtNumFer", "txtDiaFer", "ComboFerri", "txtSforzNorm", "txtAreaFer", "txtAreaCls", "txtTensAmFer", "txtTensAmCls", "txtTensEfFer", "txtTensEfCls", "txtVerFer", "txtVerCls"];
// Read after a check beside the verdicts: each figure under its frame's caption, with its label.
const ANNUNCIO = /** @type {const} */ ([
    ["Frame5", [["Label8", "AreaFer"], ["Label11", "AreaCls"]]],
    ["Frame6", [["Label13", "TensAmFer"], ["Label12", "TensAmCls"]]],
    ["Frame7", [["Label14", "TensEfFer"], ["Label15", "TensEfCls"]]],
]);
// The design entries and the unknown each one asks the core for.
const PROGETTI = /** @type {Record<string, number>} */ ({ Menu_NumFerNec: 0, Menu_AltzSezNec: 1 });

/** The inputs of the last successful check: the report belongs to them alone. */
/** @type {string[] | null} */
let ultimaVerifica = null;

/** @param {string} nome */
function campo(nome) {
    return /** @type {HTMLInputElement} */ (document.getElementById(nome));
}

/** @param {string} nomeCampo a field of the core's records, e.g. "NumFer" */
function controlloDi(nomeCampo) {
    const riga = INGRESSI.find(([c]) => c === nomeCampo);
    return riga === undefined ? null : campo(riga[1]);
}

/** @returns {string[]} the seven inputs as typed */
function leggiDati() {
    return INGRESSI.map(([, nome]) => campo(nome).value);
}

/** @param {string[]} dati */
function richiesta(dati) {
    const { decimale, migliaia } = separatori();
    return [decimale, migliaia, ...dati];
}

/** @param {string | null} nomeCampo */
function sposta(nomeCampo) {
    const controllo = nomeCampo === null ? null : controlloDi(nomeCampo);
    controllo?.focus();
}

/** @param {Rifiuto} rifiuto */
async function segnala(rifiuto) {
    await messaggio(rifiuto.messaggio);
    sposta(rifiuto.campo);
}

async function calcolaClick() {
    // Whatever this run gives, the results of an earlier one no longer belong to the inputs.
    ultimaVerifica = null;
    const dati = leggiDati();
    const controllo = Nucleo.controlla(richiesta(dati));
    if (!controllo.ok) {
        await segnala(controllo);
        return;
    }
    const verifica = Nucleo.verifica(richiesta(dati));
    if (!verifica.ok) {
        await segnala(verifica);
        return;
    }
    for (const [voce, nome] of RISULTATI) {
        campo(nome).value = verifica.esito[voce];
    }
    ultimaVerifica = dati;
    annuncia(verifica.esito);
}

/** @param {string} nome */
function testoDi(nome) {
    const e = document.getElementById(nome);
    return e?.querySelector(".titolo-cornice")?.textContent ?? e?.textContent ?? "";
}

/**
 * The focus stays where it was, so a screen reader hears the results from the live region.
 * @param {Esito} esito
 */
function annuncia(esito) {
    const riquadri = ANNUNCIO.map(([riquadro, figure]) => `${testoDi(riquadro)}: ${figure.map(([etichetta, voce]) => `${testoDi(etichetta)} ${esito[voce]}`).join("; ")}.`);
    const annuncio = /** @type {HTMLElement} */ (document.getElementById("annuncio"));
    annuncio.textContent = "";
    const verdetti = blocco("p", "", `${esito.VerCls}. ${esito.VerFer}.`);
    const figure = blocco("p", "", riquadri.join(" "));
    annuncio.append(verdetti, figure);
}

function annullaClick() {
    ultimaVerifica = null;
    const finestra = DATI_LAYOUT.windows[PRINCIPALE];
    for (const nome of ANNULLA) {
        campo(nome).value = finestra.controls.find((c) => c.name === nome)?.text ?? "";
    }
}

/**
 * A design entry: the unknown's proposal written into its field(s), checked by "Calcola", then
 * its derivation shown.
 * @param {number} incognita
 * @param {string} titolo
 */
async function progetta(incognita, titolo) {
    const controllo = Nucleo.controllaProgetto(richiesta(leggiDati()), incognita);
    if (!controllo.ok) {
        await segnala(controllo);
        return;
    }
    const progetto = Nucleo.progetta(richiesta(leggiDati()), incognita);
    if (!progetto.ok) {
        await segnala(progetto);
        return;
    }
    for (const nomeCampo of progetto.campi) {
        const controllo = controlloDi(nomeCampo);
        if (controllo !== null) {
            controllo.value = progetto.proposta;
        }
    }
    await calcolaClick();
    // The check has the last word: it confirmed the proposal, or said why not.
    if (ultimaVerifica !== null) {
        await mostraDerivazione(titolo, progetto.testo_derivazione);
    }
}

/**
 * @param {string} titolo
 * @param {string} derivazione the derivation as the core writes it for every face
 */
async function mostraDerivazione(titolo, derivazione) {
    const dialogo = document.createElement("dialog");
    dialogo.id = "Derivazione";
    dialogo.className = "testo-dialogo";
    const intestazione = blocco("h2", "barra-titolo", titolo);
    intestazione.id = "Derivazione-titolo";
    const testo = /** @type {HTMLTextAreaElement} */ (document.createElement("textarea"));
    testo.id = "derivazione-testo";
    testo.readOnly = true;
    testo.value = derivazione;
    testo.setAttribute("aria-label", titolo);
    testo.rows = Math.min(30, testo.value.split("\n").length + 1);
    testo.cols = Math.min(110, Math.max(...testo.value.split("\n").map((r) => r.length)) + 2);
    testo.dataset.ordine = "0";
    testo.dataset.tabStop = "1";
    const chiudi = /** @type {HTMLButtonElement} */ (blocco("button", "pulsante", "Chiudi"));
    chiudi.type = "button";
    chiudi.dataset.predefinito = "1";
    chiudi.dataset.ordine = "1";
    chiudi.dataset.tabStop = "1";
    chiudi.addEventListener("click", () => dialogo.close());
    const pulsanti = blocco("div", "msgbox-pulsanti");
    pulsanti.append(chiudi);
    dialogo.setAttribute("aria-labelledby", intestazione.id);
    dialogo.setAttribute("aria-describedby", testo.id);
    dialogo.append(intestazione, testo, pulsanti);
    tastieraDialogo(dialogo);
    await mostraModale(dialogo, chiudi);
}

/** The sheet of the check on screen, or nothing when the window no longer shows one. */
function foglioRelazione() {
    if (ultimaVerifica === null) {
        return null;
    }
    const dati = leggiDati();
    if (dati.some((d, i) => d !== ultimaVerifica?.[i])) {
        return null;
    }
    const r = Nucleo.relazione(richiesta(dati));
    // The same computation gave the texts on screen; should any differ, there is no report.
    if (!r.ok || RISULTATI.some(([voce, nome]) => campo(nome).value !== r.esito[voce])) {
        return null;
    }
    const lingua = navigator.languages[0] || navigator.language || "it-IT";
    const adesso = new Date();
    let quando;
    try {
        quando = `${adesso.toLocaleDateString(lingua, { dateStyle: "long" })}, ${adesso.toLocaleTimeString(lingua, { timeStyle: "short" })}`;
    } catch {
        quando = adesso.toLocaleString("it-IT");
    }
    const programma = DATI_LAYOUT.testi.programma ?? DATI_LAYOUT.testi.titolo ?? "Sostra 2000";
    return { foglio: creaFoglio(r, programma, quando), nome: r.nome_sezione };
}

/** @param {(foglio: HTMLElement, nome: string) => unknown} produci */
async function conRelazione(produci) {
    const relazione = foglioRelazione();
    if (relazione === null) {
        await messaggio(DATI_LAYOUT.testi.primaCalcola ?? "Premere «Calcola» prima di produrre la relazione.");
        return;
    }
    await produci(relazione.foglio, relazione.nome);
}

/** The program ends: a page may not close its own tab, so it says that it has closed. */
function termina() {
    for (const dialogo of document.querySelectorAll("dialog")) {
        dialogo.remove();
    }
    const avviso = document.createElement("main");
    avviso.className = "chiuso";
    const riavvia = /** @type {HTMLButtonElement} */ (blocco("button", "pulsante", "Avvia di nuovo"));
    riavvia.type = "button";
    riavvia.id = "riavvia";
    riavvia.addEventListener("click", () => location.reload());
    avviso.append(blocco("p", "", "Sostra 2000 è stato chiuso."), riavvia);
    document.body.replaceChildren(avviso);
    delete document.body.dataset.pronto;
    riavvia.focus();
}

/**
 * A secondary window, modal, built afresh from its layout and removed when it closes.
 * @param {string} nome
 */
async function mostraFinestra(nome) {
    const finestra = DATI_LAYOUT.windows[nome];
    if (finestra === undefined) {
        return;
    }
    const dialogo = creaDialogo(finestra);
    tastieraDialogo(dialogo);
    const chiudi = dialogo.querySelector("#Chiudi_Info");
    chiudi?.addEventListener("click", () => dialogo.close());
    const nonAccetto = dialogo.querySelector("#Command1");
    nonAccetto?.addEventListener("click", async () => {
        const risposta = await messaggio(DATI_LAYOUT.testi.domandaNonAccetto ?? "", { siNo: true, stop: true, noPredefinito: true });
        if (risposta === "si") {
            termina();
        }
    });
    const testo = dialogo.querySelector("#Text1");
    if (nome === "Form_GuidaMin" && testo !== null) {
        dialogo.setAttribute("aria-describedby", testo.id);
    }
    await mostraModale(dialogo, null);
}

/** @type {Record<string, () => unknown>} */
const AZIONI = {
    Menu_Esci: termina,
    Menu_GuidaMin: () => mostraFinestra("Form_GuidaMin"),
    Menu_Info: () => mostraFinestra("Form_Informazioni"),
    Menu_Condizioni: () => mostraFinestra("Form_Condizioni"),
    Menu_Anteprima: () => conRelazione((foglio, nome) => anteprima(foglio, nome)),
    Menu_Stampa: () => conRelazione((foglio) => stampaDaFinestra(foglio, null)),
    Menu_EsportaPdf: () => conRelazione((foglio, nome) => stampaDaFinestra(foglio, nome)),
    Menu_VerificaCsv: scegliCsv,
};

/**
 * @param {HTMLElement} foglio
 * @param {string | null} nome
 */
function stampaDaFinestra(foglio, nome) {
    stampa(foglio, nome);
}

/** @param {string} nome an entry of the menu */
function eseguiVoce(nome) {
    chiudiMenu(false);
    const incognita = PROGETTI[nome];
    if (incognita !== undefined) {
        const voce = DATI_LAYOUT.windows[PRINCIPALE].menu.find((m) => m.name === nome);
        void progetta(incognita, (voce?.caption ?? "").replace(/[…&]/g, "").trim());
        return;
    }
    void AZIONI[nome]?.();
}

// ---- The menu bar.

/** @returns {HTMLElement[]} */
function vociMenuBar() {
    return [.../** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll("#barra-menu > .menu-alto > [role=menuitem]"))];
}

/** @type {Element | null} where the focus goes back when the menu closes */
let fuocoPrimaDelMenu = null;

/** @param {HTMLElement} alto */
function sottomenu(alto) {
    return /** @type {HTMLElement} */ (document.getElementById(`${alto.id}-voci`));
}

/** @param {HTMLElement} menu */
function vociDi(menu) {
    return [.../** @type {NodeListOf<HTMLElement>} */ (menu.querySelectorAll("[role=menuitem]"))];
}

/**
 * @param {HTMLElement} alto
 * @param {boolean} primaVoce focus the first entry
 */
function apriMenu(alto, primaVoce) {
    if (fuocoPrimaDelMenu === null) {
        const attivo = document.activeElement;
        fuocoPrimaDelMenu = attivo !== null && !document.getElementById("barra-menu")?.contains(attivo) ? attivo : null;
    }
    for (const altro of vociMenuBar()) {
        altro.setAttribute("aria-expanded", "false");
        sottomenu(altro).hidden = true;
        altro.tabIndex = -1;
    }
    alto.setAttribute("aria-expanded", "true");
    alto.tabIndex = 0;
    const menu = sottomenu(alto);
    menu.hidden = false;
    if (primaVoce) {
        vociDi(menu)[0]?.focus();
    } else {
        alto.focus();
    }
}

/** @param {boolean} ritorna give the focus back to the control that had it */
function chiudiMenu(ritorna) {
    for (const alto of vociMenuBar()) {
        alto.setAttribute("aria-expanded", "false");
        sottomenu(alto).hidden = true;
        alto.tabIndex = -1;
    }
    if (ritorna && fuocoPrimaDelMenu instanceof HTMLElement) {
        fuocoPrimaDelMenu.focus();
    } else if (ritorna) {
        campo("txtAltzSez").focus();
    }
    fuocoPrimaDelMenu = null;
}

/** @param {string} scorciatoia e.g. "Ctrl+Shift+P" */
function testoScorciatoia(scorciatoia) {
    return scorciatoia.replace("Ctrl", "Ctrl").replace("Shift", "Maiusc");
}

/** @param {Finestra} finestra */
function creaBarraMenu(finestra) {
    const barra = document.createElement("div");
    barra.id = "barra-menu";
    barra.setAttribute("role", "menubar");
    barra.setAttribute("aria-label", "Menu");
    const voci = [...finestra.menu];
    // The page's own entry: a CSV sheet checked row by row, before "Esci".
    const esci = voci.findIndex((v) => v.name === "Menu_Esci");
    const csv = { name: "Menu_VerificaCsv", parent: "Menu_File", caption: "Verifica foglio CSV…", shortcut: null };
    if (esci > 0) {
        voci.splice(voci[esci - 1].caption === null ? esci - 1 : esci, 0, csv);
    } else {
        voci.push(csv);
    }
    for (const alto of voci.filter((v) => v.parent === null && v.name !== null)) {
        const nome = /** @type {string} */ (alto.name);
        const contenitore = blocco("div", "menu-alto");
        contenitore.setAttribute("role", "none");
        const voce = blocco("span", "voce-alta");
        voce.id = nome;
        voce.setAttribute("role", "menuitem");
        voce.setAttribute("aria-haspopup", "menu");
        voce.setAttribute("aria-expanded", "false");
        voce.setAttribute("aria-controls", `${nome}-voci`);
        voce.tabIndex = -1;
        scriviDidascalia(voce, alto.caption ?? "");
        const { lettera } = accesso(alto.caption ?? "");
        if (lettera !== null) {
            voce.setAttribute("aria-keyshortcuts", `Alt+${lettera}`);
        }
        const menu = blocco("div", "menu");
        menu.id = `${nome}-voci`;
        menu.setAttribute("role", "menu");
        menu.setAttribute("aria-labelledby", nome);
        menu.hidden = true;
        for (const v of voci.filter((w) => w.parent === nome)) {
            if (v.caption === null || v.name === null) {
                const separatore = blocco("div", "separatore");
                separatore.setAttribute("role", "separator");
                menu.append(separatore);
                continue;
            }
            const nomeVoce = v.name;
            const elemento = blocco("div", "voce");
            elemento.id = nomeVoce;
            elemento.setAttribute("role", "menuitem");
            elemento.tabIndex = -1;
            elemento.append(blocco("span", "didascalia", v.caption.replace(/&(.)/g, "$1")));
            if (v.shortcut !== null) {
                elemento.setAttribute("aria-keyshortcuts", v.shortcut);
                elemento.append(blocco("span", "scorciatoia", testoScorciatoia(v.shortcut)));
            }
            elemento.addEventListener("click", () => eseguiVoce(nomeVoce));
            menu.append(elemento);
        }
        voce.addEventListener("mousedown", (evento) => {
            evento.preventDefault();
            if (voce.getAttribute("aria-expanded") === "true") {
                chiudiMenu(true);
            } else {
                apriMenu(voce, false);
            }
        });
        voce.addEventListener("mouseenter", () => {
            if (vociMenuBar().some((v) => v.getAttribute("aria-expanded") === "true") && voce.getAttribute("aria-expanded") !== "true") {
                apriMenu(voce, false);
            }
        });
        contenitore.append(voce, menu);
        barra.append(contenitore);
    }
    barra.addEventListener("keydown", tastoMenu);
    document.addEventListener("mousedown", (evento) => {
        if (evento.target instanceof Node && !barra.contains(evento.target)) {
            chiudiMenu(false);
        }
    });
    return barra;
}

/** @param {KeyboardEvent} evento */
function tastoMenu(evento) {
    const alti = vociMenuBar();
    const aperto = alti.find((v) => v.getAttribute("aria-expanded") === "true");
    const qui = evento.target instanceof HTMLElement ? evento.target : null;
    if (aperto === undefined || qui === null) {
        return;
    }
    const menu = sottomenu(aperto);
    const voci = vociDi(menu);
    const indice = voci.indexOf(qui);
    const indiceAlto = alti.indexOf(aperto);
    evento.stopPropagation();
    switch (evento.key) {
        case "ArrowDown":
            evento.preventDefault();
            voci[(indice + 1) % voci.length]?.focus();
            break;
        case "ArrowUp":
            evento.preventDefault();
            voci[(indice - 1 + voci.length) % voci.length]?.focus();
            break;
        case "ArrowRight":
        case "ArrowLeft": {
            evento.preventDefault();
            const passo = evento.key === "ArrowRight" ? 1 : -1;
            apriMenu(alti[(indiceAlto + passo + alti.length) % alti.length], indice >= 0);
            break;
        }
        case "Home":
        case "End":
            evento.preventDefault();
            voci[evento.key === "Home" ? 0 : voci.length - 1]?.focus();
            break;
        case "Enter":
        case " ":
            evento.preventDefault();
            if (indice >= 0) {
                eseguiVoce(/** @type {string} */ (voci[indice].id));
            } else {
                voci[0]?.focus();
            }
            break;
        case "Escape":
            evento.preventDefault();
            if (indice >= 0) {
                menu.hidden = false;
                aperto.focus();
            } else {
                chiudiMenu(true);
            }
            break;
        case "Tab":
            evento.preventDefault();
            chiudiMenu(true);
            break;
        default:
            if (evento.altKey || evento.key.length === 1) {
                // A mnemonic of another top menu, or a letter that starts an entry.
                const altro = alti.find((v) => v.getAttribute("aria-keyshortcuts") === `Alt+${evento.key.toUpperCase()}`);
                if (altro !== undefined) {
                    evento.preventDefault();
                    apriMenu(altro, true);
                    return;
                }
                const voce = voci.find((v) => v.textContent?.toUpperCase().startsWith(evento.key.toUpperCase()));
                if (voce !== undefined) {
                    evento.preventDefault();
                    eseguiVoce(voce.id);
                }
            }
    }
}

// ---- The keyboard of the main window.

/**
 * @param {KeyboardEvent} evento
 * @param {string} scorciatoia
 */
function corrisponde(evento, scorciatoia) {
    const parti = scorciatoia.split("+");
    const tasto = /** @type {string} */ (parti.pop());
    return evento.ctrlKey === parti.includes("Ctrl") && evento.shiftKey === parti.includes("Shift") && evento.altKey === parti.includes("Alt") && evento.key.toUpperCase() === tasto.toUpperCase();
}

/** @param {KeyboardEvent} evento */
function tastoPrincipale(evento) {
    if (document.body.dataset.pronto !== "1") {
        return;
    }
    const finestra = DATI_LAYOUT.windows[PRINCIPALE];
    const voce = finestra.menu.find((v) => v.shortcut !== null && corrisponde(evento, v.shortcut));
    if (document.querySelector("dialog[open]") !== null) {
        // While a modal window is open the main window's shortcuts do nothing, nor the browser's.
        if (voce !== undefined) {
            evento.preventDefault();
        }
        return;
    }
    if (voce?.name) {
        evento.preventDefault();
        eseguiVoce(voce.name);
        return;
    }
    if (evento.altKey && !evento.ctrlKey && evento.key.length === 1) {
        const lettera = evento.key.toUpperCase();
        const alto = vociMenuBar().find((v) => v.getAttribute("aria-keyshortcuts") === `Alt+${lettera}`);
        if (alto !== undefined) {
            evento.preventDefault();
            apriMenu(alto, true);
            return;
        }
        const pulsante = document.querySelector(`#${PRINCIPALE} button[aria-keyshortcuts="Alt+${lettera}"]`);
        if (pulsante instanceof HTMLButtonElement) {
            evento.preventDefault();
            pulsante.focus();
            pulsante.click();
        }
        return;
    }
    if (evento.key === "F10" && !evento.shiftKey) {
        evento.preventDefault();
        apriMenu(vociMenuBar()[0], false);
        return;
    }
    const radice = /** @type {HTMLElement} */ (document.getElementById(PRINCIPALE));
    if (!(evento.target instanceof Node) || !radice.contains(evento.target)) {
        return;
    }
    if (evento.key === "Tab" && !evento.ctrlKey && !evento.altKey) {
        evento.preventDefault();
        spostaTab(radice, evento.shiftKey);
    } else if (evento.key === "Enter" && !evento.ctrlKey && !evento.altKey) {
        evento.preventDefault();
        const bersaglio = evento.target instanceof HTMLButtonElement && radice.contains(evento.target) ? evento.target : campo("Calcola");
        bersaglio.click();
    }
}

function mostraPrincipale() {
    const finestra = DATI_LAYOUT.windows[PRINCIPALE];
    document.title = finestra.window.title;
    const radice = blocco("div", "principale");
    radice.id = PRINCIPALE;
    radice.setAttribute("role", "main");
    radice.setAttribute("aria-label", finestra.window.title);
    const area = creaArea(finestra);
    // The page's one heading, for whoever moves through it by headings: the title the banner
    // shows as a picture.
    const titolo = blocco("h1", "solo-lettori");
    titolo.textContent = finestra.window.title;
    radice.append(titolo, creaBarraMenu(finestra), area);
    const annuncio = blocco("div", "solo-lettori");
    annuncio.id = "annuncio";
    annuncio.setAttribute("aria-live", "polite");
    document.body.replaceChildren(radice, annuncio, /** @type {Node} */ (document.getElementById("scegli-csv") ?? sceltaCsv()));
    campo("Calcola").addEventListener("click", () => void calcolaClick());
    campo("Annulla").addEventListener("click", annullaClick);
    document.addEventListener("keydown", tastoPrincipale);
    campo("txtAltzSez").focus();
}

function sceltaCsv() {
    const scelta = document.createElement("input");
    scelta.type = "file";
    scelta.id = "scegli-csv";
    scelta.accept = ".csv,text/csv";
    scelta.hidden = true;
    return scelta;
}

/** Over http(s) only, the page installs itself for offline use; from a file it asks for nothing. */
function installaPerFuoriLinea() {
    if (location.protocol !== "http:" && location.protocol !== "https:") {
        return;
    }
    const manifesto = document.createElement("link");
    manifesto.rel = "manifest";
    manifesto.href = "sostra2000.webmanifest";
    document.head.append(manifesto);
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sostra2000-sw.js").catch(() => undefined);
    }
}

async function avvia() {
    try {
        await caricaNucleo();
    } catch (errore) {
        const p = blocco("p", "chiuso", `Sostra 2000 non può partire: il nucleo di calcolo non si carica in questo browser (${errore instanceof Error ? errore.message : String(errore)}).`);
        document.body.replaceChildren(p);
        return;
    }
    mostraPrincipale();
    preparaCsv();
    installaPerFuoriLinea();
    document.body.dataset.pronto = "1";
}

void avvia();
