// CSV sheets that try the batch pipeline's edges, written as a person's tools might leave
// them. What each must give comes from the batch tool itself, never from this table.
const INTESTAZIONE = 'Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;Note';
const RIGA = 'P1;30;50;Rbk 250;8;16;Feb44K;100;piano terra';

const righe = (...r) => Buffer.from([...r, ''].join('\r\n'), 'utf8');

// Windows-1252 for the letters used here: Latin-1's, and the euro sign at 0x80.
function windows1252(testo) {
    return Buffer.from([...testo].map((c) => (c === '€' ? 0x80 : c.codePointAt(0))));
}

function utf16le(testo) {
    return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(testo, 'utf16le')]);
}

export const CSV_OSTILI = [
    {nome: 'a quote opened and never closed', file: 'virgolette.csv',
     byte: () => righe(INTESTAZIONE, 'P1;30;50;Rbk 250;8;16;Feb44K;100;"aperta', RIGA)},
    {nome: 'UTF-16 with its byte order mark', file: 'utf16.csv',
     byte: () => utf16le([INTESTAZIONE, 'P1;30;50;Rbk 250;8;16;Feb44K;100;città', ''].join('\r\n'))},
    {nome: 'an empty file', file: 'vuoto.csv', byte: () => Buffer.alloc(0)},
    {nome: 'Windows-1252 with accented letters', file: 'accenti.csv',
     byte: () => windows1252([INTESTAZIONE, 'Città;30;50;Rbk 250;8;16;Feb44K;100;perché più €',
                             'Né;30;40;Rbk 300;6;14;Feb38K;85,5;àèìòù ÀÈÌÒÙ', ''].join('\r\n'))},
    {nome: 'the header alone', file: 'intestazione.csv', byte: () => righe(INTESTAZIONE)},
    {nome: 'commas as separators', file: 'virgole.csv',
     byte: () => righe(INTESTAZIONE.replaceAll(';', ','), 'P1,30,50,Rbk 250,8,16,Feb44K,100,nota',
                       'P2,30,40,Rbk 300,6,14,Feb38K,"85,5","a; b"')},
    {nome: 'a NUL byte and control characters', file: 'controllo.csv',
     byte: () => righe(INTESTAZIONE, 'P1;30;50;Rbk 250;8;16;Feb44K;10\u00000;nota\u0001\u0007\u001b',
                       'P2;3\u00010;50;Rbk 250;8;16;Feb44K;100;\u007f', RIGA)},
    {nome: 'hostile texts: a 1 MB field, right-to-left, emoji', file: 'testi.csv',
     byte: () => righe(INTESTAZIONE, `P1;30;50;Rbk 250;8;16;Feb44K;100;${'x'.repeat(1 << 20)}`,
                       `P2;30;50;Rbk 250;8;16;Feb44K;${'5'.repeat(1 << 20)};lungo`,
                       'עמוד;30;50;Rbk 250;8;16;Feb44K;100;\u200fשלום\u200e',
                       'P4;٣٠;50;Rbk 250;8;16;Feb44K;100;cifre arabe',
                       '🙂;30;50;Rbk 250;8;16;Feb44K;100;👷‍♀️🏗️',
                       'P6;30;50;Rbk 250;8;16;Feb44K🙂;100;emoji nel ferro')},
];

// The big sheet's rows, one after the other: verified, not verified, wrong, quoted.
export const RIGHE_GRANDI = [
    'P1;30;50;Rbk 250;8;16;Feb44K;100;piano terra',
    'P2;30;50;Rbk 250;8;16;Feb44K;120;"angolo; lato nord"',
    'P3;30;40;Rbk 300;6;14;Feb38K;85,5;città',
    'P4;30;50;Rbk 250;8;16;Feb44K;;da rilevare',
    'P5;25;25;Rbk 200;4;12;Feb32K;40;',
];
export const INTESTAZIONE_CSV = INTESTAZIONE;
