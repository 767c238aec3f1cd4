// The cases typed into the main window. What each must show comes from the desktop's core
// (the native twin), never from this table; only the worked example's figures are pinned too,
// as the README prints them, so that a twin gone wrong cannot pass with the page.
const ESEMPIO = ['30', '50', {scegli: 'Rbk 250'}, '8', '16', {scegli: 'Feb44K'}, '100'];

function con(indice, valore) {
    const valori = [...ESEMPIO];
    valori[indice] = valore;
    return valori;
}

const NOMI = ['AltzSez', 'BaseSez', 'Rbk', 'NumFer', 'DiaFer', 'Ferri', 'SforzNorm'];

export const CASI = [
    {nome: 'worked example', valori: ESEMPIO},
    {nome: 'worked example at 120 t', valori: con(6, '120')},
    // A combo left at its prompt is empty; a text box emptied is empty.
    ...NOMI.map((nome, indice) => ({
        nome: `${nome} empty`, valori: con(indice, indice === 2 || indice === 5 ? null : ''),
    })),
    {nome: 'Rbk label typed wrong', valori: con(2, 'Rbk 251')},
    {nome: 'Rbk label typed in lower case', valori: con(2, 'rbk 250')},
    {nome: 'steel label typed wrong', valori: con(5, 'FeB99K')},
    {nome: 'steel picked, then a letter typed after it', valori: con(5, 'Feb44KX')},
    {nome: 'control characters in the height', valori: con(0, {carattere: '3\u00010\u007f'})},
    {nome: 'a NUL inside the force', valori: con(6, {incolla: '10\u00000'})},
    {nome: 'a 1 MB paste into the base', valori: con(1, {incolla: '5'.repeat(1 << 20)})},
    {nome: 'a 1 MB paste of letters into the bars', valori: con(3, {incolla: 'x'.repeat(1 << 20)})},
    {nome: 'right-to-left digits in the force', valori: con(6, {carattere: '\u0661\u0660\u0660'})},
    {nome: 'right-to-left mark before the base', valori: con(1, {carattere: '\u200f50'})},
    {nome: 'Hebrew text as the diameter', valori: con(4, {carattere: 'שלום'})},
    {nome: 'emoji after the diameter', valori: con(4, {carattere: '16🙂'})},
    {nome: 'emoji as the steel', valori: con(5, {carattere: '🙂'})},
    {nome: 'a force with a decimal comma', valori: con(6, '85,5')},
    {nome: 'a force with a decimal point', valori: con(6, '85.5')},
];

// The worked example as the README shows it, in each locale's separators.
export const ESEMPIO_ATTESO = {
    'it-IT': {AreaFer: '16,08', AreaCls: '1.500,00', TensAmFer: '2.200,00', TensAmCls: '59,50',
              TensEfFer: '861,50', TensEfCls: '57,43', VerCls: 'OK - Il Cls è Verificato',
              VerFer: "OK - Il Ferro dell'Armatura è Verificato"},
    'en-US': {AreaFer: '16.08', AreaCls: '1,500.00', TensAmFer: '2,200.00', TensAmCls: '59.50',
              TensEfFer: '861.50', TensEfCls: '57.43', VerCls: 'OK - Il Cls è Verificato',
              VerFer: "OK - Il Ferro dell'Armatura è Verificato"},
};

export const SEPARATORI = {
    'it-IT': {decimale: ',', migliaia: '.'},
    'en-US': {decimale: '.', migliaia: ','},
};
