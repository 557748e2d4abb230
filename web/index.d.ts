// SPDX-License-Identifier: MIT
// Tavelock for the web: the code image service of CCodeGene and the PDF417 encoder,
// in WebAssembly.

/** Option bits of SymbolOptions.flags. */
export const SYM_KEEP_GRID: 0x01;
export const SYM_KEEP_COLUMNS: 0x02;
export const SYM_KEEP_ROWS: 0x04;
export const SYM_MIN_LEVEL: 0x10;
/** Not offered by encodeSymbol, which throws a RangeError for it. */
export const SYM_GIVEN_CODEWORDS: 0x40;
export const SYM_INVERT: 0x80;

/** Values of EncodedSymbol.status. */
export const SYM_OK: 0;
export const SYM_TOO_MUCH_DATA: 1;
export const SYM_BAD_CODEWORDS: 2;

/**
 * Loads the module, once; later calls answer the same promise. By default the
 * tavelock.wasm beside index.js: fetched in a browser, read from disk in Node. A URL,
 * a URL text (in Node also a file path), the bytes or a compiled module may be given.
 */
export function init(source?: URL | string | BufferSource | WebAssembly.Module): Promise<void>;

/**
 * What GetCodeImage answers: "0," followed by the base64 of the BMP file of the text's
 * PDF417 symbol, or the encoder's status alone ("1": the text does not fit one symbol).
 * The text is used up to its first NUL and converted to GBK (code page 936) as the
 * Linux build converts; a character without a GBK code becomes "?".
 */
export function getCodeImage(text: string): string;

/**
 * What GetCodeImageB answers: the text is base64, decoded in whole groups of four
 * characters (any other length encodes "0"; characters outside the alphabet count as
 * 0), and the bytes up to the first zero byte are encoded as by getCodeImage.
 */
export function getCodeImageB(base64: string): string;

/** The encoder's options; what is left out takes the value in brackets. */
export interface SymbolOptions {
  /** Option bits (SYM_INVERT, as the code image uses). */
  flags?: number;
  /** Rows, 3 to 90, with SYM_KEEP_ROWS or SYM_KEEP_GRID (0). */
  rowCount?: number;
  /** Data columns, 1 to 30, with SYM_KEEP_COLUMNS or SYM_KEEP_GRID (0). */
  dataColumns?: number;
  /** Error correction level 0 to 8, with SYM_MIN_LEVEL (0: chosen from the data). */
  eccLevel?: number;
  /** Height to width of the symbol when the grid is chosen (0.5). */
  shapeRatio?: number;
  /** Module rows per symbol row, for shapeRatio (3). */
  rowHeight?: number;
}

export interface EncodedSymbol {
  /** SYM_OK, SYM_TOO_MUCH_DATA or SYM_BAD_CODEWORDS; the other fields are 0, [] and null unless SYM_OK. */
  status: number;
  rowCount: number;
  dataColumns: number;
  /** Modules per row: 17 * dataColumns + 69. */
  rowWidth: number;
  eccLevel: number;
  /** The symbol's codewords, data and error correction. */
  codewords: number[];
  /** The BMP file of the matrix as the code image paints it (16 bits, 1 x 3 pixels a module). */
  bmp: Uint8Array | null;
}

/** The PDF417 encoder on bytes. */
export function encodeSymbol(bytes: Uint8Array, options?: SymbolOptions): EncodedSymbol;

/**
 * A PNG of the symbol that getCodeImage(text) shows, each of its pixels scale x scale
 * (an integer from 1 to 32; no margin). Throws a RangeError with `status` when the text
 * does not fit one symbol.
 */
export function symbolPng(text: string, scale?: number): Uint8Array;
