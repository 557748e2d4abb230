// SPDX-License-Identifier: MIT
// The packed package: npm pack of web/ with the built module, installed offline into
// an empty folder, works there with the default init() in Node.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { nativeCodeImage, wasmPath } from './native.mjs';

const web = fileURLToPath(new URL('../../web/', import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'tavelock-pack-'));
after(() => rmSync(work, { recursive: true, force: true }));

// npm with its cache and settings in the work folder, offline: nothing is fetched.
function npm(args, cwd) {
  return execFileSync('npm', [...args, '--offline', '--no-audit', '--no-fund', '--loglevel=error'], {
    cwd,
    env: { ...process.env, npm_config_cache: join(work, 'cache'), npm_config_userconfig: join(work, 'npmrc') },
  }).toString();
}

test('npm pack gives a package that installs offline into an empty folder and answers there', async () => {
  // web/ as npm pack sees it after its prepack step, which puts the module beside index.js.
  const source = join(work, 'source');
  mkdirSync(source);
  for (const file of ['package.json', 'index.js', 'index.d.ts']) copyFileSync(join(web, file), join(source, file));
  copyFileSync(wasmPath, join(source, 'tavelock.wasm'));
  const packed = JSON.parse(npm(['pack', '--ignore-scripts', '--json', '--pack-destination', work], source));
  assert.deepEqual(packed[0].files.map((f) => f.path).sort(), ['index.d.ts', 'index.js', 'package.json', 'tavelock.wasm']);

  const user = join(work, 'user');
  mkdirSync(user);
  npm(['install', join(work, packed[0].filename)], user);
  assert.deepEqual(readdirSync(join(user, 'node_modules')).filter((n) => !n.startsWith('.')), ['tavelock']);
  writeFileSync(join(user, 'use.mjs'), `
import { init, getCodeImage, getCodeImageB, encodeSymbol, symbolPng } from 'tavelock';
const errors = [];
try { getCodeImage('a'); } catch (error) { errors.push(error.message); }
await init('missing.wasm').catch((error) => errors.push(error.code));
await init();
const symbol = encodeSymbol(new TextEncoder().encode('Hello World'));
console.log(JSON.stringify({
  text: getCodeImage('因公护照申请表'), base64: getCodeImageB('QUJD'),
  grid: [symbol.rowCount, symbol.dataColumns], png: symbolPng('x', 2).length > 0, errors,
}));
`);
  const answers = JSON.parse(execFileSync(process.execPath, ['use.mjs'], { cwd: user }).toString());
  assert.equal(answers.text, await nativeCodeImage('因公护照申请表'));
  assert.equal(answers.base64, await nativeCodeImage('ABC'));
  assert.deepEqual(answers.grid, [16, 1]);
  assert.equal(answers.png, true);
  // Before init() and after a failed one, clear errors; a later init() still loads.
  assert.deepEqual(answers.errors, ['tavelock: call and await init() first', 'ENOENT']);
});
