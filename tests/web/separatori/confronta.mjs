// QLocale's separators (what the desktop uses) against Intl.NumberFormat's (what a page can
// ask its browser), language by language. Every difference is printed by name; the test fails
// only on one that the table below does not list and explain.
import assert from 'node:assert/strict';
import fs from 'node:fs';

export const LINGUE = ['it', 'en', 'de', 'fr', 'de-CH', 'es', 'pt-BR', 'it-CH', 'nl', 'pl', 'ru',
                       'sv', 'ja'];

// Known differences: "lingua separatore" -> why. Qt 6.4 (Debian 12) carries CLDR 42; Node and
// the browsers carry ICU builds of their own, so the two may disagree where CLDR itself moved.
export const DIFFERENZE_NOTE = JSON.parse(fs.readFileSync(
    new URL('./differenze-note.json', import.meta.url), 'utf8'));

function qt() {
    const file = process.env.SOSTRA_SEPARATORI_QT;
    assert.ok(file, 'SOSTRA_SEPARATORI_QT names the JSON printed by separatori_qt');
    return JSON.parse(fs.readFileSync(file, 'utf8'));
}

const punti = (testo) => [...testo].map((c) => `U+${c.codePointAt(0).toString(16).toUpperCase()
    .padStart(4, '0')}`).join(' ') || '(none)';

export async function confrontaSeparatori(dove, separatoriIntl) {
    const attesi = qt();
    const intl = await separatoriIntl(LINGUE);
    const ignote = [];
    for (const lingua of LINGUE) {
        for (const [chiave, nome] of [['decimale', 'decimal'], ['migliaia', 'group']]) {
            const daQt = attesi[lingua][chiave];
            const daIntl = intl[lingua][chiave];
            if (daQt === daIntl) {
                continue;
            }
            const nota = DIFFERENZE_NOTE[`${lingua} ${nome}`];
            const riga = `${dove}: ${lingua} ${nome} separator: Qt ${punti(daQt)}, ` +
                         `Intl ${punti(daIntl)}`;
            console.log(`${riga}${nota && nota.valori.includes(`${punti(daQt)} / ${punti(daIntl)}`)
                ? ` (known: ${nota.perché})` : ' (NOT LISTED)'}`);
            if (!nota || !nota.valori.includes(`${punti(daQt)} / ${punti(daIntl)}`)) {
                ignote.push(riga);
            }
        }
    }
    assert.deepEqual(ignote, [], 'differences not in differenze-note.json');
}

export function separatoriNode(lingue) {
    return Object.fromEntries(lingue.map((l) => {
        const parti = new Intl.NumberFormat(l).formatToParts(1234567.5);
        const tipo = (t) => parti.find((p) => p.type === t)?.value ?? '';
        return [l, {decimale: tipo('decimal'), migliaia: tipo('group')}];
    }));
}

