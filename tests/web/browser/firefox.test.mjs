// The page in firefox: its suites in Italian (the page, the report printed, CSV sheets against the
// batch tool, offline use), and the table of cases in Italian and in English.
import {suitePagina, tabellaCasi} from './suite.mjs';
import {suiteCsv} from './suite-csv.mjs';
import {suiteFuoriLinea} from './suite-fuorilinea.mjs';
import {suiteStampa} from './suite-stampa.mjs';

suitePagina('firefox', 'it-IT');
suiteStampa('firefox', 'it-IT');
suiteCsv('firefox', 'it-IT');
suiteFuoriLinea('firefox', 'it-IT');
tabellaCasi('firefox', 'it-IT');
tabellaCasi('firefox', 'en-US');
