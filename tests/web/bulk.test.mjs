// SPDX-License-Identifier: MIT
// Random inputs in bulk: the module's answers equal the Linux build's.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import * as tavelock from '../../web/index.js';
import { mapConcurrently, nativeCodeImage, nativeSymbol, random, wasmPath } from './native.mjs';

before(() => tavelock.init(wasmPath));

const RANGES = [
  [0x20, 0x7e], [0x00, 0x1f], [0x80, 0x2ff], [0x3000, 0x33ff], [0x4e00, 0x9fa5], [0xd800, 0xdfff],
  [0xe000, 0xe8ff], [0xf900, 0xffff], [0xff00, 0xffef],
];

// Mostly short texts; one in ten long enough to reach the symbol's limit.
function randomText(next) {
  let text = '';
  for (let n = next(10) ? next(700) : 1500 + next(2000); n > 0; --n) {
    if (next(40) === 0) {
      text += String.fromCodePoint(0x10000 + next(0x100000));
    } else {
      const [low, high] = RANGES[next(RANGES.length)];
      text += String.fromCharCode(low + next(high - low + 1));
    }
  }
  return text;
}

function randomBase64(next) {
  const bytes = Buffer.from(Array.from({ length: next(400) }, () => (next(5) ? 1 + next(255) : next(256))));
  let text = bytes.toString('base64');
  if (next(3) === 0) {
    const at = next(text.length + 1);
    text = text.slice(0, at) + ['\n', '\r\n', '-', '中', ''][next(5)] + text.slice(at + 1);
  }
  return text;
}

test('getCodeImage and getCodeImageB on random texts', async () => {
  const next = random(15);
  const cases = [
    ...Array.from({ length: 300 }, () => [randomText(next), false]),
    ...Array.from({ length: 100 }, () => [randomBase64(next), true]),
  ];
  const expected = await mapConcurrently(cases, 8, ([text, base64]) => nativeCodeImage(text, { base64 }));
  cases.forEach(([text, base64], i) => {
    const answer = base64 ? tavelock.getCodeImageB(text) : tavelock.getCodeImage(text);
    if (answer !== expected[i]) assert.fail(`case ${i}: ${JSON.stringify(text).slice(0, 200)}`);
  });
  assert.ok(expected.some((a) => a === '1') && expected.some((a) => a.startsWith('0,Qk')));
});

test('encodeSymbol on random bytes and options', async () => {
  const next = random(417);
  const FLAGS = [tavelock.SYM_KEEP_GRID, tavelock.SYM_KEEP_COLUMNS, tavelock.SYM_KEEP_ROWS, tavelock.SYM_MIN_LEVEL,
    tavelock.SYM_INVERT];
  const cases = Array.from({ length: 150 }, () => {
    const bytes = new Uint8Array(Array.from({ length: next(1200) }, () => (next(3) ? 0x20 + next(95) : next(256))));
    const options = {
      flags: FLAGS.filter(() => next(2)).reduce((a, b) => a | b, 0),
      rowCount: next(96),
      dataColumns: next(33),
      eccLevel: next(11) - 1,
      shapeRatio: [0.5, 0.01, 2, 0.3125][next(4)],
      rowHeight: [3, 1, 4.5][next(3)],
    };
    return [bytes, options];
  });
  const expected = await mapConcurrently(cases, 8, ([bytes, options]) => nativeSymbol(bytes, options));
  cases.forEach(([bytes, options], i) => {
    const symbol = tavelock.encodeSymbol(bytes, options);
    const { json, bmp } = expected[i];
    const where = `case ${i}: ${JSON.stringify(options)}`;
    assert.equal(symbol.status, json.status, where);
    if (json.status !== 0) return;
    assert.deepEqual(
      [symbol.rowCount, symbol.dataColumns, symbol.rowWidth, symbol.eccLevel, symbol.codewords],
      [json.rowCount, json.dataColumns, json.rowWidth, json.eccLevel, json.codewords], where);
    assert.deepEqual(symbol.bmp, bmp, where);
  });
  assert.ok(expected.some((e) => e.json.status !== 0) && expected.some((e) => e.json.status === 0));
});
