// The page in firefox: its suite in Italian, and the table of cases in Italian and in English.
import {suitePagina, tabellaCasi} from './suite.mjs';
import {suiteStampa} from './suite-stampa.mjs';

suitePagina('firefox', 'it-IT');
suiteStampa('firefox', 'it-IT');
tabellaCasi('firefox', 'it-IT');
tabellaCasi('firefox', 'en-US');
