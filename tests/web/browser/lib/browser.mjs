// Starts Debian's own browsers headless through puppeteer-core: chromium over CDP, firefox-esr
// over WebDriver BiDi. Nothing is downloaded; each suite launches its browser once.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const BROWSERS = ['chromium', 'firefox'];

export async function avvia(nome, lingua) {
    if (nome === 'chromium') {
        return puppeteer.launch({
            browser: 'chrome',
            executablePath: '/usr/bin/chromium',
            headless: true,
            // As root chromium refuses to start without --no-sandbox. --lang alone does not
            // reach navigator.language headless: LANGUAGE and --accept-lang do.
            args: ['--no-sandbox', `--lang=${lingua}`, `--accept-lang=${lingua}`,
                   '--allow-file-access-from-files'],
            env: {...process.env, LANGUAGE: lingua.replace('-', '_'),
                  LANG: `${lingua.replace('-', '_')}.UTF-8`},
        });
    }
    // Firefox as root wants a HOME of its own to write its profile's neighbours in.
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'sostra-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: '/usr/bin/firefox-esr',
        headless: true,
        env: {...process.env, HOME: home, MOZ_HEADLESS: '1'},
        extraPrefsFirefox: {
            'intl.accept_languages': lingua,
            'intl.locale.requested': lingua,
            // A file:// page may read a blob it made itself, nothing else.
            'browser.download.folderList': 2,
        },
    });
    browser.once('disconnected', () => fs.rmSync(home, {recursive: true, force: true}));
    return browser;
}
