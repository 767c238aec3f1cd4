// What a PDF holds, read back with poppler's tools: its pages and their size, and its text.
import {execFileSync} from 'node:child_process';

// {pagine, larghezza, altezza} in points, from pdfinfo's "Pages:" and "Page size:" lines.
export function formatoPdf(file) {
    const info = execFileSync('pdfinfo', [file]).toString('utf8');
    const pagine = Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]);
    const [, larghezza, altezza] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info) ?? [];
    return {pagine, larghezza: Number(larghezza), altezza: Number(altezza)};
}

// The text in reading order, every run of white space made one space.
export function testoPdf(file) {
    return execFileSync('pdftotext', ['-enc', 'UTF-8', file, '-']).toString('utf8')
        .replace(/\s+/g, ' ');
}
