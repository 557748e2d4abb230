// SPDX-License-Identifier: MIT
// web/index.d.ts is valid TypeScript, describes index.js's exports, and types a page's
// use of them (consumer.ts), strictly.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import * as tavelock from '../../web/index.js';

const tsc = fileURLToPath(new URL('../../web/node_modules/typescript/bin/tsc', import.meta.url));
const consumer = fileURLToPath(new URL('./consumer.ts', import.meta.url));

test('index.d.ts types a page\'s use of the package', () => {
  execFileSync(process.execPath, [tsc, '--noEmit', '--strict', '--target', 'es2022', '--module', 'nodenext',
    '--moduleResolution', 'nodenext', '--lib', 'es2022,dom', consumer], { stdio: 'pipe' });
});

test('index.d.ts declares exactly what index.js exports', () => {
  const declarations = readFileSync(new URL('../../web/index.d.ts', import.meta.url), 'utf8');
  const declared = [...declarations.matchAll(/^export (?:const|function) (\w+)/gm)].map((m) => m[1]).sort();
  assert.deepEqual(declared, Object.keys(tavelock).sort());
});
