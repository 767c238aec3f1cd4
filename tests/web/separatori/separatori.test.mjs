import {test} from 'node:test';
import {confrontaSeparatori, separatoriNode} from './confronta.mjs';

test('Intl\'s separators in Node against QLocale\'s, differences listed', async () => {
    await confrontaSeparatori(`node ${process.version}`, separatoriNode);
});
