// SPDX-License-Identifier: MIT
// The Linux build's answers, the oracle of the tests: build/linux/bin/tavelock (or
// $TAVELOCK_NATIVE), and the module under test: build/wasm/web/tavelock.wasm (or
// $TAVELOCK_WASM).
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
export const nativeTavelock = process.env.TAVELOCK_NATIVE || join(root, 'build/linux/bin/tavelock');
export const wasmPath = process.env.TAVELOCK_WASM || join(root, 'build/wasm/web/tavelock.wasm');
for (const path of [nativeTavelock, wasmPath]) {
  if (!existsSync(path)) throw new Error(`${path} is missing: build the linux and wasm presets first`);
}

function run(args, input) {
  return new Promise((resolve, reject) => {
    const child = execFile(nativeTavelock, args, { encoding: 'buffer', maxBuffer: 1 << 24 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`tavelock ${args.join(' ')}: ${error.message} ${stderr}`));
      else resolve(stdout.toString('latin1'));
    });
    child.stdin.end(input);
  });
}

// What `tavelock image` answers for a text, given as UTF-8 on standard input.
export async function nativeCodeImage(text, { base64 = false } = {}) {
  const out = await run(['image', ...(base64 ? ['--base64'] : []), '--stdin'], Buffer.from(text, 'utf8'));
  return out.replace(/\n$/, '');
}

// What `tavelock symbol` makes of bytes: its JSON and its BMP file.
export async function nativeSymbol(bytes, options) {
  const dir = mkdtempSync(join(tmpdir(), 'tavelock-'));
  try {
    const bmpPath = join(dir, 'symbol.bmp');
    const args = ['symbol', '--flags', String(options.flags), '--rows', String(options.rowCount),
      '--columns', String(options.dataColumns), '--level', String(options.eccLevel),
      '--ratio', String(options.shapeRatio), '--row-height', String(options.rowHeight), '--bmp', bmpPath, '--stdin'];
    const json = JSON.parse(await run(args, Buffer.from(bytes)));
    return { json, bmp: existsSync(bmpPath) ? new Uint8Array(readFileSync(bmpPath)) : null };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Runs fn over items, `width` at a time, keeping the order of the answers.
export async function mapConcurrently(items, width, fn) {
  const answers = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const i = next++;
      answers[i] = await fn(items[i], i);
    }
  }));
  return answers;
}

// A repeatable pseudo-random source.
export function random(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    return (s >>> 8) % n;
  };
}
