// The page in firefox: its suite in Italian, and the table of cases in Italian and in English.
import {suitePagina, tabellaCasi} from './suite.mjs';

suitePagina('firefox', 'it-IT');
tabellaCasi('firefox', 'it-IT');
tabellaCasi('firefox', 'en-US');
