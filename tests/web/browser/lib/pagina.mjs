// What a person does on the page, through the DOM contract's ids, and what the page shows.
import {URL_PAGINA} from './percorsi.mjs';

export const CAMPI = ['AltzSez', 'BaseSez', 'Rbk', 'NumFer', 'DiaFer', 'Ferri', 'SforzNorm'];
export const CONTROLLO = {
    AltzSez: 'txtAltzSez', BaseSez: 'txtBaseSez', Rbk: 'ComboRbk', NumFer: 'txtNumFer',
    DiaFer: 'txtDiaFer', Ferri: 'ComboFerri', SforzNorm: 'txtSforzNorm',
};
export const RISULTATI = ['AreaFer', 'AreaCls', 'TensAmFer', 'TensAmCls', 'TensEfFer',
                          'TensEfCls', 'VerCls', 'VerFer'];

// Every request the page makes, sorted: the page's own file, what it made itself (data:,
// blob:), and anything else, which is a fault.
export function contaRichieste(page) {
    const conto = {pagina: 0, propri: [], estranei: []};
    page.on('request', (richiesta) => {
        const url = richiesta.url();
        if (url === URL_PAGINA) {
            conto.pagina += 1;
        } else if (url.startsWith('data:') || url.startsWith('blob:')) {
            conto.propri.push(url.slice(0, 60));
        } else {
            conto.estranei.push(url);
        }
    });
    return conto;
}

export async function apri(page) {
    await page.goto(URL_PAGINA, {waitUntil: 'load'});
    await page.waitForFunction(() => document.body?.dataset.pronto === '1', {timeout: 20000});
}

// The id of the control holding the focus: the nearest element with an id around the
// focused one (a combo may hold its text box inside).
export function fuoco(page) {
    return page.evaluate(() => {
        let el = document.activeElement;
        while (el && !el.id) {
            el = el.parentElement;
        }
        return el ? el.id : null;
    });
}

// The focus once the page has settled it: a dialog's close event, after which the page moves
// the focus, comes a task after the dialog stops being open. Waits at most a second for the
// id expected, then gives whatever holds the focus.
export async function fuocoSu(page, atteso) {
    await page.waitForFunction((atteso) => {
        let el = document.activeElement;
        while (el && !el.id) {
            el = el.parentElement;
        }
        return el?.id === atteso;
    }, {timeout: 1000}, atteso).catch(() => {});
    return fuoco(page);
}

export function testoDi(page, id) {
    return page.evaluate((id) => {
        const el = document.getElementById(id);
        if (!el) {
            return null;
        }
        const campo = 'value' in el ? el : el.querySelector('input, textarea');
        return campo ? campo.value : el.textContent;
    }, id);
}

export function aperto(page, id) {
    return page.evaluate((id) => {
        const el = document.getElementById(id);
        return !!el && (el.open === true || (el.tagName !== 'DIALOG' && el.offsetParent !== null));
    }, id);
}

export async function attendiAperto(page, id) {
    await page.waitForFunction((id) => document.getElementById(id)?.open === true,
                               {timeout: 10000}, id);
}

export async function attendiChiuso(page, id) {
    await page.waitForFunction((id) => !document.getElementById(id)?.open, {timeout: 10000}, id);
}

// A secondary window is removed once closed, so that its ids stay unique.
export async function attendiRimosso(page, id) {
    await page.waitForFunction((id) => document.getElementById(id) === null, {timeout: 2000}, id)
        .catch(() => {});
    return page.evaluate((id) => document.getElementById(id) === null, id);
}

// Text put in without the keyboard, as a paste does: the value, then an input event.
export async function incolla(page, id, testo) {
    await page.evaluate((id, testo) => {
        const el = document.getElementById(id);
        const campo = 'value' in el ? el : el.querySelector('input, textarea');
        campo.focus();
        campo.value = testo;
        campo.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
    }, id, testo);
}

async function svuota(page) {
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
}

// Picks an entry of a combo from its open list: Alt+Down opens it, the arrows move along it,
// Enter takes the entry. A combo without a list of its own steps through its entries with the
// arrows, as Qt's editable combo does.
async function scegli(page, id, voce) {
    const evidenziata = () => page.evaluate((id) => document.querySelector(
        `#${id}-elenco [aria-selected="true"]`)?.textContent ?? null, id);
    const conElenco = await page.$(`#${id}-elenco`) !== null;
    if (conElenco) {
        await page.keyboard.down('Alt');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.up('Alt');
    }
    for (let passo = 0; passo < 40; passo += 1) {
        if (conElenco ? await evidenziata() === voce : await testoDi(page, id) === voce) {
            if (conElenco) {
                await page.keyboard.press('Enter');
            }
            if (await testoDi(page, id) !== voce) {
                throw new Error(`${id}: "${voce}" picked, "${await testoDi(page, id)}" shown`);
            }
            return;
        }
        await page.keyboard.press('ArrowDown');
    }
    throw new Error(`${id}: "${voce}" is not in its list`);
}

// Types one case field by field from txtAltzSez along the Tab order, then Tab to Calcola.
// A field is a text typed, {scegli: label} picked from a combo's list, {incolla: text}
// pasted, {carattere: text} sent as characters, or null (left as the page has it).
export async function digitaCaso(page, valori) {
    await page.focus('#txtAltzSez');
    for (const [indice, campo] of CAMPI.entries()) {
        const valore = valori[indice];
        const id = CONTROLLO[campo];
        if (await fuoco(page) !== id) {
            throw new Error(`focus on ${await fuoco(page)}, not ${id}, before typing ${campo}`);
        }
        if (valore === null) {
            // left alone
        } else if (typeof valore === 'string') {
            await svuota(page);
            await page.keyboard.type(valore);
        } else if ('scegli' in valore) {
            await scegli(page, id, valore.scegli);
        } else if ('incolla' in valore) {
            await incolla(page, id, valore.incolla);
        } else if ('carattere' in valore) {
            await svuota(page);
            for (const carattere of valore.carattere) {
                await page.keyboard.sendCharacter(carattere);
            }
        }
        await page.keyboard.press('Tab');
    }
}

export async function valoriCampi(page) {
    const valori = [];
    for (const campo of CAMPI) {
        valori.push(await testoDi(page, CONTROLLO[campo]));
    }
    return valori;
}

export async function risultati(page) {
    const esito = {};
    for (const nome of RISULTATI) {
        esito[nome] = await testoDi(page, `txt${nome}`);
    }
    return esito;
}

export async function menu(page, alto, voce) {
    await page.click(`#${alto}`);
    await page.waitForSelector(`#${voce}`, {visible: true, timeout: 5000});
    await page.click(`#${voce}`);
}

// Blobs the page makes and the downloads it offers, kept in the page for the test to read.
export async function intercettaScaricamenti(page) {
    await page.evaluate(() => {
        window.__blob = new Map();
        window.__scaricati = [];
        const crea = URL.createObjectURL.bind(URL);
        URL.createObjectURL = (oggetto) => {
            const url = crea(oggetto);
            window.__blob.set(url, oggetto);
            return url;
        };
        HTMLAnchorElement.prototype.click = function () {
            if (this.hasAttribute('download')) {
                window.__scaricati.push({nome: this.download, blob: window.__blob.get(this.href),
                                         href: this.href});
            }
        };
    });
}

export function scaricati(page) {
    return page.evaluate(async () => Promise.all(window.__scaricati.map(async (s) => {
        const blob = s.blob ?? await (await fetch(s.href)).blob();
        return {nome: s.nome, byte: Array.from(new Uint8Array(await blob.arrayBuffer()))};
    })));
}
