#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// The demo's server, on the loopback interface only:
//   node web/demo/serve.mjs [--port N] [--wasm PATH]
// serves the package (index.js, tavelock.wasm) and the page at /demo/. The module is
// the wasm preset's build, or else web/tavelock.wasm that npm pack has put there.
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = (path) => fileURLToPath(new URL(path, import.meta.url));

function defaultWasm() {
  const built = here('../../build/wasm/web/tavelock.wasm');
  return existsSync(built) ? built : here('../tavelock.wasm');
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Every address the server answers, and its file: nothing else is reachable.
function routes(wasmPath) {
  return new Map([
    ['/', null],
    ['/demo', null],
    ['/demo/', here('index.html')],
    ['/demo/index.html', here('index.html')],
    ['/demo/demo.js', here('demo.js')],
    ['/demo/demo.css', here('demo.css')],
    ['/index.js', here('../index.js')],
    ['/tavelock.wasm', wasmPath],
  ]);
}

// A file's bytes and their gzip, made again only when the file changes.
function cachedReader() {
  const cache = new Map();
  return (file) => {
    const modified = statSync(file).mtimeMs;
    let entry = cache.get(file);
    if (!entry || entry.modified !== modified) {
      const body = readFileSync(file);
      entry = { modified, body, gzip: gzipSync(body, { level: 9 }) };
      cache.set(file, entry);
    }
    return entry;
  };
}

/** Starts the server on 127.0.0.1; resolves to { url, close() }. Port 0 takes a free one. */
export function startServer({ port = 8417, wasm = defaultWasm() } = {}) {
  if (!existsSync(wasm)) throw new Error(`${wasm} is missing: build the wasm preset first (see README)`);
  const files = routes(wasm);
  const read = cachedReader();
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const headers = { 'X-Content-Type-Options': 'nosniff', 'Cache-Control': 'no-store' };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
      return;
    }
    if (!files.has(path)) {
      response.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const file = files.get(path);
    if (file === null) {
      response.writeHead(302, { ...headers, Location: '/demo/' }).end();
      return;
    }
    const entry = read(file);
    let body = entry.body;
    headers['Content-Type'] = TYPES[file.slice(file.lastIndexOf('.'))];
    if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = entry.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}`;
      resolve({ url, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const args = process.argv.slice(2);
  const option = (name) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] : undefined;
  };
  const port = option('--port');
  if (port !== undefined && !/^\d+$/.test(port)) {
    console.error('usage: node web/demo/serve.mjs [--port N] [--wasm PATH]');
    process.exit(2);
  }
  startServer({ port: port === undefined ? 8417 : Number(port), wasm: option('--wasm') ?? defaultWasm() })
    .then(({ url }) => console.log(`Tavelock demo: ${url}/demo/ (Ctrl+C stops it)`))
    .catch((error) => {
      console.error(`serve.mjs: ${error.message}`);
      process.exit(1);
    });
}
