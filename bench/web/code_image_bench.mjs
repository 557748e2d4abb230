#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// The WebAssembly module against the native build, after the linux and wasm presets'
// builds (see README):
//   node bench/web/code_image_bench.mjs [--repetitions N] [--min-time SECONDS]
// - encode + bitmap + image text (bench/web/image_text_work.h) per call: the native
//   Google Benchmark program against the same C++ as a module, timed in Node and in
//   headless chromium; N rounds of the three in turn (so that they meet the same load
//   on a shared machine), each at least SECONDS per case, and their medians;
// - getCodeImage of the package (UTF-16 in, the answer as a JS string out), in both;
// - the package's start-up: init() in a fresh Node process, and in the demo page;
// - the sizes of tavelock.wasm and index.js, gzip -9.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../web/demo/serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const at = (path) => join(root, path);
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const REPETITIONS = option('--repetitions', 5);
const MIN_TIME = option('--min-time', 0.5);
const CASES = ['ascii100', 'ascii1000', 'worst_level8_928'];
const CHROMIUM = process.env.TAVELOCK_CHROMIUM || '/usr/bin/chromium';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One run of the native program: µs per call of each case.
function native() {
  const out = execFileSync(at('build/linux/bench/image_text_bench'),
    [`--benchmark_min_time=${MIN_TIME}`, '--benchmark_format=json']);
  return Object.fromEntries(JSON.parse(out).benchmarks.map((b) => [b.run_name.replace('imageText/', ''), b.real_time]));
}

// The WASI calls the modules may make; no file is read or written.
function imports(memoryOf = () => null) {
  const view = () => new DataView(memoryOf().buffer);
  return {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      proc_exit() { throw new Error('exit'); },
      environ_sizes_get(count, size) { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return 0; },
      environ_get() { return 0; },
      fd_write() { return 0; },
      fd_close() { return 0; },
      fd_seek() { return 70; },
    },
  };
}

// µs per call of run(iterations): warmed up, then `repetitions` loops of at least
// minTime seconds each. This, imports() and the two below also run in the page, as
// source text.
function calibrated(run, repetitions, minTime) {
  let iterations = 1;
  for (;;) {
    const start = performance.now();
    run(iterations);
    const elapsed = (performance.now() - start) / 1000;
    if (elapsed >= minTime / 4) {
      iterations = Math.max(1, Math.ceil(iterations * minTime / elapsed));
      break;
    }
    iterations *= 4;
  }
  const times = [];
  for (let r = 0; r < repetitions; ++r) {
    const start = performance.now();
    run(iterations);
    times.push((performance.now() - start) * 1000 / iterations);
  }
  return times;
}

// The module's own loop of the work.
async function timeModule(wasmBytes, cases, repetitions, minTime) {
  let memory;
  const { instance } = await WebAssembly.instantiate(wasmBytes, imports(() => memory));
  memory = instance.exports.memory;
  instance.exports._initialize();
  const { bench_prepare: prepare, bench_run: run, bench_text: textAt } = instance.exports;
  const results = {};
  for (const [i, name] of cases.entries()) {
    const length = prepare(i);
    const text = String.fromCharCode(...new Uint8Array(memory.buffer, textAt(), length));
    const times = calibrated((n) => {
      if (run(n) !== n) throw new Error(`${name}: no image text`);
    }, repetitions, minTime);
    results[name] = { times, text };
  }
  return results;
}

// getCodeImage of the package on the same texts, per call in microseconds.
async function timePackage(tavelock, texts, repetitions, minTime) {
  const results = {};
  for (const [name, text] of Object.entries(texts)) {
    results[name] = calibrated((n) => {
      for (let i = 0; i < n; ++i) tavelock.getCodeImage(text);
    }, repetitions, minTime);
  }
  return results;
}

function nodeStartup() {
  const script = `const t0 = performance.now(); const t = await import(${JSON.stringify(at('web/index.js'))});
    await t.init(${JSON.stringify(at('build/wasm/web/tavelock.wasm'))}); console.log(performance.now() - t0);`;
  return median(Array.from({ length: REPETITIONS }, () =>
    Number(execFileSync(process.execPath, ['--input-type=module', '-e', script]).toString())));
}

// Headless chromium with the demo served from loopback: the start-up figures, and a
// page that runs a round of the module's and the package's timings when asked.
async function chromium(wasmBytes, texts) {
  const puppeteer = createRequire(at('web/package.json'))('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), 'tavelock-bench-'));
  const server = await startServer({ port: 0, wasm: at('build/wasm/web/tavelock.wasm') });
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, userDataDir: profile,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  const page = await browser.newPage();
  const startups = [];
  for (let i = 0; i < REPETITIONS; ++i) {
    await page.goto(`${server.url}/demo/`);
    await page.waitForSelector('body[data-ready="true"]');
    startups.push(Number(await page.$eval('body', (b) => b.dataset.startupMs)));
  }
  // init() from bytes already fetched: compiling, instantiating, unpacking the table.
  const fromBytes = [];
  for (let i = 0; i < REPETITIONS; ++i) {
    fromBytes.push(await page.evaluate(async (n) => {
      const bytes = await (await fetch('/tavelock.wasm')).arrayBuffer();
      const fresh = await import(`/index.js?instance=${n}`);
      const start = performance.now();
      await fresh.init(bytes);
      return performance.now() - start;
    }, i));
  }
  // The timing code is given to the page as text, which the page's policy forbids.
  await page.setBypassCSP(true);
  await page.goto(`${server.url}/demo/`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(async (importsSource, calibratedSource, moduleSource, packageSource, bytes) => {
    window.imports = new Function(`return (${importsSource})`)();
    window.calibrated = new Function(`return (${calibratedSource})`)();
    window.timeModule = new Function(`return (${moduleSource})`)();
    window.timePackage = new Function(`return (${packageSource})`)();
    window.benchWasm = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
    window.tavelock = await import('/index.js');
    await window.tavelock.init();
  }, imports.toString(), calibrated.toString(), timeModule.toString(), timePackage.toString(), Buffer.from(wasmBytes).toString('base64'));
  return {
    startup: median(startups),
    startupFromBytes: median(fromBytes),
    version: await browser.version(),
    round: () => page.evaluate(async (cases, minTime, texts) => {
      const results = await window.timeModule(window.benchWasm, cases, 1, minTime);
      const module = Object.fromEntries(Object.entries(results).map(([k, v]) => [k, v.times[0]]));
      const pack = await window.timePackage(window.tavelock, texts, 1, minTime);
      return { module, package: Object.fromEntries(Object.entries(pack).map(([k, v]) => [k, v[0]])) };
    }, CASES, MIN_TIME, texts),
    close: async () => {
      await browser.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// gzip -9, as sizes of web downloads are usually told.
const gzipSize = (bytes) => execFileSync('gzip', ['-9c'], { input: bytes, maxBuffer: 1 << 24 }).length;

// The module's file without the GBK table's bytes: the table is found in the memory of
// an instance, and the parts of the data segments that lie in it are cut out of the
// file (the linker splits the table where it holds runs of zeros).
async function withoutTable(wasmFile, table) {
  const { instance } = await WebAssembly.instantiate(wasmFile, imports());
  const memory = Buffer.from(instance.exports.memory.buffer);
  const start = memory.indexOf(table);
  if (start < 0 || memory.indexOf(table, start + 1) >= 0) throw new Error('the GBK table is not in memory once');
  const end = start + table.length;
  let at = 8;
  const number = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const b = wasmFile[at++];
      value += (b & 0x7f) * 2 ** shift;
      if (!(b & 0x80)) return value;
    }
  };
  const kept = [];
  let from = 0;
  while (at < wasmFile.length) {
    const id = wasmFile[at++];
    const size = number();
    const next = at + size;
    if (id === 11) {  // data: active segments at an i32.const address
      for (let count = number(); count > 0; --count) {
        if (number() !== 0 || wasmFile[at++] !== 0x41) throw new Error('a data segment of another kind');
        const address = number();
        at += 1;  // end
        const length = number();
        const cutFrom = Math.max(address, start);
        const cutTo = Math.min(address + length, end);
        if (cutFrom < cutTo) {
          kept.push(wasmFile.subarray(from, at + cutFrom - address));
          from = at + cutTo - address;
        }
        at += length;
      }
    }
    at = next;
  }
  kept.push(wasmFile.subarray(from));
  return Buffer.concat(kept);
}

const load = loadavg().map((l) => l.toFixed(2)).join(' ');
const benchWasm = readFileSync(at('build/wasm/bench/image_text_bench.wasm'));
const probe = await timeModule(benchWasm, CASES, 1, 0.01);
const texts = { ascii100: probe.ascii100.text, ascii1000: probe.ascii1000.text };
const tavelock = await import('../../web/index.js');
await tavelock.init(at('build/wasm/web/tavelock.wasm'));
const browser = await chromium(benchWasm, texts);
// Rounds of native, Node and chromium in turn, so that all three meet the same load.
const rounds = [];
for (let r = 0; r < REPETITIONS; ++r) {
  const nodeModule = await timeModule(benchWasm, CASES, 1, MIN_TIME);
  rounds.push({
    native: native(),
    node: Object.fromEntries(CASES.map((c) => [c, nodeModule[c].times[0]])),
    nodePackage: Object.fromEntries(Object.entries(await timePackage(tavelock, texts, 1, MIN_TIME)).map(([k, v]) => [k, v[0]])),
    page: await browser.round(),
  });
}
await browser.close();
const loadAfter = loadavg().map((l) => l.toFixed(2)).join(' ');
const pick = (fn) => median(rounds.map(fn));

const us = (v) => v.toFixed(v < 10 ? 2 : 1);
console.log(`${cpus().length} cores; load average ${load} before, ${loadAfter} after; Node ${process.version}; ${browser.version}`);
console.log(`medians of ${REPETITIONS} rounds (native, Node, chromium in turn), µs per call\n`);
console.log('| case | native | Node | chromium | Node / native | chromium / native |');
console.log('|---|---:|---:|---:|---:|---:|');
for (const name of CASES) {
  const n = pick((r) => r.native[name]);
  const node = pick((r) => r.node[name]);
  const page = pick((r) => r.page.module[name]);
  console.log(`| ${name} | ${us(n)} | ${us(node)} | ${us(page)} | ${(node / n).toFixed(2)}× | ${(page / n).toFixed(2)}× |`);
}
console.log('\n| getCodeImage of the package (JS string in and out) | Node | chromium |');
console.log('|---|---:|---:|');
for (const name of Object.keys(texts)) {
  console.log(`| ${name} | ${us(pick((r) => r.nodePackage[name]))} | ${us(pick((r) => r.page.package[name]))} |`);
}
const wasmFile = readFileSync(at('build/wasm/web/tavelock.wasm'));
const wasmGzip = gzipSize(wasmFile);
const loaderGzip = gzipSize(readFileSync(at('web/index.js')));
const gbkTable = readFileSync(at('build/wasm/platform/gbk_table_data.cpp'), 'ascii');
const tableStart = gbkTable.indexOf('= {') + 3;
const tableBytes = Buffer.from(gbkTable.slice(tableStart, gbkTable.indexOf('}', tableStart)).split(',').map(Number));
const withoutGzip = gzipSize(await withoutTable(wasmFile, tableBytes));
console.log(`\nstart-up (init() until the first answer can be made): Node ${nodeStartup().toFixed(2)} ms (fresh process, `
  + `import included); demo page ${browser.startup.toFixed(2)} ms with the fetch from loopback, `
  + `${browser.startupFromBytes.toFixed(2)} ms from the fetched bytes (compile, instantiate, unpack the GBK table)`);
console.log(`sizes, gzip -9: tavelock.wasm ${wasmGzip} B + index.js ${loaderGzip} B = ${wasmGzip + loaderGzip} B; `
  + `without the GBK table (${tableBytes.length} B raw) ${withoutGzip} B + ${loaderGzip} B = ${withoutGzip + loaderGzip} B`);
