// The page in chromium: its suites in Italian (the page, the report printed, CSV sheets against the
// batch tool, offline use), and the table of cases in Italian and in English.
import {suitePagina, tabellaCasi} from './suite.mjs';
import {suiteCsv} from './suite-csv.mjs';
import {suiteFuoriLinea} from './suite-fuorilinea.mjs';
import {suiteStampa} from './suite-stampa.mjs';

suitePagina('chromium', 'it-IT');
suiteStampa('chromium', 'it-IT');
suiteCsv('chromium', 'it-IT');
suiteFuoriLinea('chromium', 'it-IT');
tabellaCasi('chromium', 'it-IT');
tabellaCasi('chromium', 'en-US');
