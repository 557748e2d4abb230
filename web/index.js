// SPDX-License-Identifier: MIT
// Tavelock in the browser and in Node: the code image service of the COM class
// CCodeGene (the same answers, byte for byte), the PDF417 encoder, and a PNG of the
// symbol. Call init() once; the other functions are synchronous.

export const SYM_KEEP_GRID = 0x01;
export const SYM_KEEP_COLUMNS = 0x02;
export const SYM_KEEP_ROWS = 0x04;
export const SYM_MIN_LEVEL = 0x10;
export const SYM_GIVEN_CODEWORDS = 0x40;
export const SYM_INVERT = 0x80;

export const SYM_OK = 0;
export const SYM_TOO_MUCH_DATA = 1;
export const SYM_BAD_CODEWORDS = 2;

const MAX_CODEWORDS = 928;
const MAX_PNG_SCALE = 32;
// Offsets in the module's EncodedSymbol and SymbolOptions (web/wasm_module.cpp).
const SYMBOL_CODEWORDS = 24;
const SYMBOL_BMP = SYMBOL_CODEWORDS + 4 * MAX_CODEWORDS;
const SYMBOL_BMP_LENGTH = SYMBOL_BMP + 4;
const OPTIONS_SIZE = 24;

let ready = null;  // the promise of the first init()
let wasm = null;   // the instance's exports, once loaded

function isNode() {
  return typeof process === 'object' && typeof process.versions?.node === 'string';
}

// WASI calls the C library may make; nothing in the module reads or writes files.
function imports(memory) {
  const view = () => new DataView(memory().buffer);
  return {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      proc_exit(code) { throw new Error(`tavelock: the module exited with ${code}`); },
      environ_sizes_get(countAt, sizeAt) {
        view().setUint32(countAt, 0, true);
        view().setUint32(sizeAt, 0, true);
        return 0;
      },
      environ_get() { return 0; },
      fd_write(fd, iovs, iovCount, writtenAt) {
        let written = 0;
        for (let i = 0; i < iovCount; ++i) written += view().getUint32(iovs + 8 * i + 4, true);
        view().setUint32(writtenAt, written, true);
        return 0;
      },
      fd_close() { return 0; },
      fd_seek() { return 70; },  // ESPIPE
    },
  };
}

// A URL as it is; a string as a URL, or in Node a file path when it has no scheme.
async function urlOf(source) {
  if (source instanceof URL) return source;
  const text = String(source);
  if (isNode() && !/^[a-z][a-z0-9+.-]*:/i.test(text)) {
    const { pathToFileURL } = await import('node:url');
    return pathToFileURL(text);
  }
  return new URL(text, import.meta.url);
}

async function instantiate(source) {
  let instance = null;
  const importObject = imports(() => instance.exports.memory);
  let compiled;
  if (source instanceof WebAssembly.Module) {
    compiled = { instance: await WebAssembly.instantiate(source, importObject) };
  } else if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) {
    compiled = await WebAssembly.instantiate(source, importObject);
  } else {
    const url = await urlOf(source);
    if (url.protocol === 'file:' && isNode()) {
      const { readFile } = await import('node:fs/promises');
      compiled = await WebAssembly.instantiate(await readFile(url), importObject);
    } else {
      const response = await fetch(url);
      if (!response.ok) throw new Error(`tavelock: cannot load ${url}: HTTP ${response.status}`);
      compiled = response.headers.get('Content-Type') === 'application/wasm'
        ? await WebAssembly.instantiateStreaming(response, importObject)
        : await WebAssembly.instantiate(await response.arrayBuffer(), importObject);
    }
  }
  instance = compiled.instance;
  instance.exports._initialize();
  return instance.exports;
}

/**
 * Loads the module: by default tavelock.wasm beside this file (fetched in a browser,
 * read from disk in Node); or from the URL, path, bytes or compiled module given.
 */
export function init(source = new URL('./tavelock.wasm', import.meta.url)) {
  if (!ready) {
    ready = instantiate(source).then((exports) => {
      wasm = exports;
      getCodeImage('\u56e0');  // unpacks the code page table now, not in the first answer
    }, (error) => {
      ready = null;
      throw error;
    });
  }
  return ready;
}

function loaded() {
  if (!wasm) throw new Error('tavelock: call and await init() first');
  return wasm;
}

function outOfMemory() {
  return new RangeError('tavelock: out of memory');
}

function allocate(size) {
  const at = loaded().tavelock_alloc(size);
  if (!at) throw outOfMemory();
  return at;
}

// Runs fn(at, units) with the string's UTF-16 units in the module's memory.
function withUtf16(text, fn) {
  if (typeof text !== 'string') throw new TypeError('tavelock: the text must be a string');
  const at = allocate(2 * text.length);
  try {
    const units = new Uint16Array(wasm.memory.buffer, at, text.length);
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    return fn(at, text.length);
  } finally {
    wasm.tavelock_free(at);
  }
}

const utf16Decoder = new TextDecoder('utf-16le');

function codeImage(text, base64) {
  return withUtf16(text, (at, units) => {
    const out = allocate(8);
    try {
      if (wasm.tavelock_code_image(at, units, base64, out, out + 4) !== 0) throw outOfMemory();
      const view = new DataView(wasm.memory.buffer);
      const answer = view.getUint32(out, true);
      const answerUnits = view.getUint32(out + 4, true);
      try {
        return utf16Decoder.decode(new Uint16Array(wasm.memory.buffer, answer, answerUnits));
      } finally {
        wasm.tavelock_free(answer);
      }
    } finally {
      wasm.tavelock_free(out);
    }
  });
}

/** GetCodeImage: "0," and the base64 BMP of the text's symbol, or the encoder's status ("1"). */
export function getCodeImage(text) {
  return codeImage(text, 0);
}

/** GetCodeImageB: as getCodeImage for the bytes that the base64 text decodes to. */
export function getCodeImageB(base64) {
  return codeImage(base64, 1);
}

// Reads the module's EncodedSymbol at `at` and frees it.
function takeSymbol(at) {
  if (!at) throw outOfMemory();
  try {
    const view = new DataView(wasm.memory.buffer);
    const field = (offset) => view.getInt32(at + offset, true);
    const status = field(0);
    const codewordCount = field(20);
    const bmpAt = view.getUint32(at + SYMBOL_BMP, true);
    return {
      status,
      rowCount: field(4),
      dataColumns: field(8),
      rowWidth: field(12),
      eccLevel: field(16),
      codewords: Array.from(new Int32Array(wasm.memory.buffer, at + SYMBOL_CODEWORDS, codewordCount)),
      bmp: status === SYM_OK ? new Uint8Array(wasm.memory.buffer, bmpAt, field(SYMBOL_BMP_LENGTH)).slice() : null,
    };
  } finally {
    wasm.tavelock_release_symbol(at);
  }
}

function integerOption(options, name, fallback) {
  const value = options[name] ?? fallback;
  if (!Number.isInteger(value) || value < -0x80000000 || value > 0x7fffffff) {
    throw new RangeError(`tavelock: ${name} must be a 32-bit integer`);
  }
  return value;
}

function numberOption(options, name, fallback) {
  const value = options[name] ?? fallback;
  if (typeof value !== 'number') throw new TypeError(`tavelock: ${name} must be a number`);
  return value;
}

/**
 * The PDF417 encoder on bytes. Options as the encoder's record: flags (default
 * SYM_INVERT, as the code image uses), rowCount, dataColumns, eccLevel, shapeRatio
 * (0.5), rowHeight (3). Answers the status, the grid, the level, the codewords and
 * the BMP file that the code image would make of the matrix (null on failure).
 */
export function encodeSymbol(bytes, options = {}) {
  if (!(bytes instanceof Uint8Array)) throw new TypeError('tavelock: the bytes must be a Uint8Array');
  const flags = integerOption(options, 'flags', SYM_INVERT);
  if (flags & SYM_GIVEN_CODEWORDS) throw new RangeError('tavelock: SYM_GIVEN_CODEWORDS is not offered');
  const fields = [flags, integerOption(options, 'rowCount', 0), integerOption(options, 'dataColumns', 0),
    integerOption(options, 'eccLevel', 0)];
  const ratios = [numberOption(options, 'shapeRatio', 0.5), numberOption(options, 'rowHeight', 3)];
  loaded();
  const input = allocate(bytes.length);
  const record = allocate(OPTIONS_SIZE);
  try {
    new Uint8Array(wasm.memory.buffer, input, bytes.length).set(bytes);
    const view = new DataView(wasm.memory.buffer);
    fields.forEach((v, i) => view.setInt32(record + 4 * i, v, true));
    ratios.forEach((v, i) => view.setFloat32(record + 16 + 4 * i, v, true));
    return takeSymbol(wasm.tavelock_encode_symbol(input, bytes.length, record));
  } finally {
    wasm.tavelock_free(input);
    wasm.tavelock_free(record);
  }
}

// PNG: CRC-32 of the chunks, Adler-32 and stored deflate blocks of the zlib stream.
const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function adler32(bytes) {
  let a = 1;
  let b = 0;
  for (let i = 0; i < bytes.length; i += 4096) {
    const end = Math.min(i + 4096, bytes.length);
    for (let j = i; j < end; ++j) {
      a += bytes[j];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return ((b << 16) | a) >>> 0;
}

function zlibStored(raw) {
  const blocks = Math.max(1, Math.ceil(raw.length / 65535));
  const out = new Uint8Array(2 + raw.length + 5 * blocks + 4);
  const view = new DataView(out.buffer);
  out[0] = 0x78;
  out[1] = 0x01;
  let at = 2;
  for (let i = 0; i < blocks; ++i) {
    const part = raw.subarray(i * 65535, (i + 1) * 65535);
    out[at] = i === blocks - 1 ? 1 : 0;
    view.setUint16(at + 1, part.length, true);
    view.setUint16(at + 3, ~part.length & 0xffff, true);
    out.set(part, at + 5);
    at += 5 + part.length;
  }
  view.setUint32(at, adler32(raw));
  return out;
}

function chunk(type, data) {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

// A 1-bit grey PNG of the 16-bit BMP's picture, each pixel scale x scale.
function pngOfBmp(bmp, scale) {
  const file = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  const width = file.getInt32(18, true);
  const height = file.getInt32(22, true);
  const stride = Math.floor((16 * width + 31) / 32) * 4;
  const pngWidth = width * scale;
  const rowBytes = 1 + Math.ceil(pngWidth / 8);
  const raw = new Uint8Array(rowBytes * height * scale);
  for (let y = 0; y < height; ++y) {
    const row = raw.subarray(y * scale * rowBytes, (y * scale + 1) * rowBytes);
    const pixels = 54 + (height - 1 - y) * stride;  // rows are stored bottom-up
    for (let x = 0; x < width; ++x) {
      if (file.getUint16(pixels + 2 * x, true) === 0) continue;  // black
      for (let s = x * scale; s < (x + 1) * scale; ++s) row[1 + (s >> 3)] |= 0x80 >> (s & 7);
    }
    for (let s = 1; s < scale; ++s) raw.set(row, (y * scale + s) * rowBytes);
  }
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, pngWidth);
  view.setUint32(4, height * scale);
  header[8] = 1;  // bit depth; colour type 0 (grey), deflate, no filter, no interlace
  const parts = [Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a), chunk('IHDR', header),
    chunk('IDAT', zlibStored(raw)), chunk('IEND', new Uint8Array(0))];
  const png = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  parts.reduce((at, p) => (png.set(p, at), at + p.length), 0);
  return png;
}

/**
 * A PNG of the symbol that getCodeImage(text) shows: the same picture (one module 1 x 3
 * pixels, no margin), each pixel made scale x scale. Throws a RangeError with the
 * encoder's status when the text does not fit one symbol.
 */
export function symbolPng(text, scale = 1) {
  if (!Number.isInteger(scale) || scale < 1 || scale > MAX_PNG_SCALE) {
    throw new RangeError(`tavelock: scale must be an integer from 1 to ${MAX_PNG_SCALE}`);
  }
  const symbol = withUtf16(text, (at, units) => takeSymbol(wasm.tavelock_text_symbol(at, units)));
  if (symbol.status !== SYM_OK) {
    throw Object.assign(new RangeError(`tavelock: the text does not fit one symbol (status ${symbol.status})`),
      { status: symbol.status });
  }
  return pngOfBmp(symbol.bmp, scale);
}
