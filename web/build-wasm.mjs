// SPDX-License-Identifier: MIT
// npm pack's first step: builds the wasm preset and puts tavelock.wasm beside index.js.
import { execFileSync } from 'node:child_process';
import { copyFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const run = (...args) => execFileSync('cmake', args, { cwd: root, stdio: 'inherit' });
run('--preset', 'wasm');
run('--build', '--preset', 'wasm');
copyFileSync(new URL('../build/wasm/web/tavelock.wasm', import.meta.url), new URL('./tavelock.wasm', import.meta.url));
