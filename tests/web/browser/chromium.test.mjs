// The page in chromium: its suite in Italian, and the table of cases in Italian and in English.
import {suitePagina, tabellaCasi} from './suite.mjs';
import {suiteStampa} from './suite-stampa.mjs';

suitePagina('chromium', 'it-IT');
suiteStampa('chromium', 'it-IT');
tabellaCasi('chromium', 'it-IT');
tabellaCasi('chromium', 'en-US');
