// SPDX-License-Identifier: MIT
// The demo page in Debian's headless chromium, served from loopback: texts typed into
// it give the native answers, and the symbol on the screen reads back (libzxing) as
// the text's GBK bytes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../web/demo/serve.mjs';
import { nativeCodeImage, wasmPath } from './native.mjs';

// puppeteer-core is web/'s development package (scripts/setup.sh installs it).
const puppeteer = createRequire(new URL('../../web/package.json', import.meta.url))('puppeteer-core');
const CHROMIUM = process.env.TAVELOCK_CHROMIUM || '/usr/bin/chromium';
const reader = fileURLToPath(new URL('./read_pdf417.py', import.meta.url));

let server;
let browser;
let page;
let profile;

before(async () => {
  server = await startServer({ port: 0, wasm: wasmPath });
  profile = mkdtempSync(join(tmpdir(), 'tavelock-chromium-'));
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  const external = [];
  page.on('request', (request) => {
    if (!request.url().startsWith(server.url) && !/^(data|blob):/.test(request.url())) external.push(request.url());
  });
  await page.goto(`${server.url}/demo/`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  assert.deepEqual(external, []);
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function typeText(text) {
  await page.$eval('#text', (box) => { box.value = ''; });
  await page.focus('#text');
  await page.keyboard.type(text);
}

// The answer the page shows: its image's data: address is the image text.
async function pageAnswer() {
  const src = await page.$eval('#symbol', (img) => (img.hidden ? null : img.src));
  return src && `0,${src.replace('data:image/bmp;base64,', '')}`;
}

// A screenshot of the symbol (with the page's quiet zone), as grey pixels decoded by
// chromium's PNG decoder, read by libzxing.
async function readSymbolOnScreen() {
  const png = await (await page.$('#figure')).screenshot({ encoding: 'base64' });
  const { width, height, grey } = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    let out = '';
    for (let i = 0; i < rgba.length; i += 4) out += String.fromCharCode((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3 | 0);
    return { width: image.width, height: image.height, grey: btoa(out) };
  }, png);
  const hex = execFileSync('/usr/bin/python3', [reader, String(width), String(height)],
    { input: Buffer.from(grey, 'base64') }).toString().trim();
  return Buffer.from(hex, 'hex');
}

const gbk = new TextDecoder('gbk');

const TEXTS = [
  ['ASCII', 'Hello World'],
  ['Chinese', '因公护照申请表 张三 北京'],
  ['a record-like line', '2|ZHANG San|1980-01-01|因公团组信息表|No. E12345678'],
];

for (const [name, text] of TEXTS) {
  test(`typed ${name}: native answer, and the screen reads back as the GBK bytes`, async () => {
    await typeText(text);
    const answer = await pageAnswer();
    assert.equal(answer, await nativeCodeImage(text));
    assert.equal(gbk.decode(await readSymbolOnScreen()), text);
  });
}

test('a text that does not fit: the status, no symbol', async () => {
  const long = '中'.repeat(3000);
  await page.$eval('#text', (box, value) => {
    box.value = value;
    box.dispatchEvent(new Event('input'));
  }, long);
  assert.equal(await pageAnswer(), null);
  assert.match(await page.$eval('#status', (p) => p.textContent), /does not fit one symbol \(status 1\)/);
  assert.equal(await nativeCodeImage(long), '1');
});

test('the downloads are the BMP of the answer and a PNG', async () => {
  await typeText('download 下载');
  const answer = await pageAnswer();
  const files = await page.evaluate(async () => {
    // Followed as a click does, but kept from downloading.
    const bytes = async (id) => {
      const link = document.getElementById(id);
      link.addEventListener('click', (event) => event.preventDefault(), { once: true });
      link.click();
      const data = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      return btoa(String.fromCharCode(...data));
    };
    return { bmp: await bytes('download-bmp'), png: await bytes('download-png') };
  });
  assert.equal(files.bmp, answer.slice(2));
  assert.equal(Buffer.from(files.png, 'base64').subarray(1, 4).toString(), 'PNG');
});

test('keyboard: Tab reaches the labelled text box, then the two downloads', async () => {
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  const focusOrder = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    focusOrder.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(focusOrder, ['text', 'download-bmp', 'download-png']);
  assert.equal(await page.$eval('#text', (box) => box.labels[0].textContent), 'Text to encode');
});
