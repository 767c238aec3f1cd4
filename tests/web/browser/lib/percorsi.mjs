import path from 'node:path';
import {pathToFileURL} from 'node:url';

export const BUILD_DIR = path.resolve(process.env.SOSTRA_BUILD_DIR ?? 'build/release');
export const PAGINA = process.env.SOSTRA_PAGINA ?? path.join(BUILD_DIR, 'web', 'Sostra 2000.html');
export const URL_PAGINA = pathToFileURL(PAGINA).href;
export const SCATTI = path.join(BUILD_DIR, 'web-shots');
export const VERIFICA_CLI = path.join(BUILD_DIR, 'cli', 'sostra2000-verifica');
