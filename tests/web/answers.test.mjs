// SPDX-License-Identifier: MIT
// The module's answers equal the Linux build's, for the texts whose handling differs.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { inflateSync } from 'node:zlib';

import * as tavelock from '../../web/index.js';
import { nativeCodeImage, wasmPath } from './native.mjs';

before(() => tavelock.init(wasmPath));

// The longest run of `c` that still fits one symbol, found by the module and checked
// against the Linux build below.
function longestRun(c) {
  let fits = 1;
  let fails = 6000;
  while (fails - fits > 1) {
    const mid = (fits + fails) >> 1;
    if (tavelock.getCodeImage(c.repeat(mid)) === '1') fails = mid;
    else fits = mid;
  }
  return fits;
}

describe('answers equal the Linux build', () => {
  const texts = [
    ['ASCII', 'Hello World'],
    ['GBK Chinese', '因公护照申请表 张三 1980-01-01'],
    ['outside GBK: emoji, best-fit Latin, private use, CJK compatibility', 'x\u{1F600}À\uE000\uF900€'],
    ['a lone surrogate', 'a\uD800b'],
    ['empty', ''],
    ['embedded NUL', 'ab\u0000cd'],
    ['line breaks', 'line 1\r\nline 2\nline 3\r'],
    ['GBK two-byte symbols and full-width forms', '（ＡＢＣ）·—…'],
  ];
  for (const [name, text] of texts) {
    test(name, async () => assert.equal(tavelock.getCodeImage(text), await nativeCodeImage(text)));
  }

  test('the longest text that fits, and one more character', async () => {
    for (const c of ['7', 'a', '中']) {
      const n = longestRun(c);
      const fits = c.repeat(n);
      assert.equal(tavelock.getCodeImage(fits), await nativeCodeImage(fits));
      assert.match(tavelock.getCodeImage(fits), /^0,Qk/);
      assert.equal(await nativeCodeImage(fits + c), '1');
      assert.equal(tavelock.getCodeImage(fits + c), '1');
    }
  });

  const base64s = [
    ['whole groups', 'QUJD'],
    ['padding "="', 'QUI='],
    ['padding "=="', 'QQ=='],
    ['GBK bytes', Buffer.from([0xd2, 0xf2, 0xb9, 0xab]).toString('base64')],
    ['a zero byte inside', Buffer.from('ab\0cd').toString('base64')],
    ['not a multiple of 4', 'QUJDR'],
    ['one character', 'Q'],
    ['characters outside the alphabet', 'QU!D-_~.'],
    ['a line break inside a group', 'QUI\nQUJD'],
    ['a line break at the end', 'QUJD\r\n'],
    ['non-ASCII characters', 'QUJ中QUJD'],
    ['empty', ''],
  ];
  for (const [name, text] of base64s) {
    test(`base64: ${name}`, async () => {
      assert.equal(tavelock.getCodeImageB(text), await nativeCodeImage(text, { base64: true }));
    });
  }
});

// The PNG's pixels, decoded with Node's own inflate.
function pngPixels(png) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  const width = view.getUint32(16);
  const height = view.getUint32(20);
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    if (type === 'IDAT') idat.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const rowBytes = 1 + Math.ceil(width / 8);
  const white = (x, y) => (raw[y * rowBytes + 1 + (x >> 3)] >> (7 - (x & 7))) & 1;
  return { width, height, white, bitDepth: png[24], colourType: png[25] };
}

function bmpWhite(bmp) {
  const view = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  const stride = Math.floor((16 * width + 31) / 32) * 4;
  return { width, height, white: (x, y) => view.getUint16(54 + (height - 1 - y) * stride + 2 * x, true) === 0x7fff };
}

describe('symbolPng', () => {
  test('is the code image\'s picture, scaled', () => {
    const text = '因公团组信息表 2026';
    const bmp = bmpWhite(new Uint8Array(Buffer.from(tavelock.getCodeImage(text).slice(2), 'base64')));
    for (const scale of [1, 3]) {
      const png = pngPixels(tavelock.symbolPng(text, scale));
      assert.deepEqual([png.width, png.height, png.bitDepth, png.colourType], [bmp.width * scale, bmp.height * scale, 1, 0]);
      for (let y = 0; y < png.height; ++y) {
        for (let x = 0; x < png.width; ++x) {
          if (png.white(x, y) !== Number(bmp.white(Math.floor(x / scale), Math.floor(y / scale)))) {
            assert.fail(`pixel ${x},${y} at scale ${scale}`);
          }
        }
      }
    }
  });

  test('refuses a text that does not fit and a bad scale', () => {
    assert.throws(() => tavelock.symbolPng('x'.repeat(6000)), { name: 'RangeError', status: 1 });
    for (const scale of [0, 1.5, 33]) assert.throws(() => tavelock.symbolPng('a', scale), RangeError);
  });
});

describe('arguments', () => {
  test('a text beyond the module\'s memory is a RangeError, and the module goes on', () => {
    // 40 million units fit the module's 128 MB, their GBK conversion does not.
    assert.throws(() => tavelock.getCodeImage('a'.repeat(40_000_000)), { name: 'RangeError', message: /out of memory/ });
    assert.throws(() => tavelock.encodeSymbol(new Uint8Array(200_000_000)), { name: 'RangeError', message: /out of memory/ });
    assert.match(tavelock.getCodeImage('still here'), /^0,Qk/);
  });

  test('wrong types are refused with a TypeError', () => {
    assert.throws(() => tavelock.getCodeImage(42), TypeError);
    assert.throws(() => tavelock.encodeSymbol('text'), TypeError);
    assert.throws(() => tavelock.encodeSymbol(new Uint8Array(1), { shapeRatio: '1' }), TypeError);
    assert.throws(() => tavelock.encodeSymbol(new Uint8Array(1), { rowCount: 2.5 }), RangeError);
    assert.throws(() => tavelock.encodeSymbol(new Uint8Array(1), { flags: tavelock.SYM_GIVEN_CODEWORDS }), RangeError);
  });
});
