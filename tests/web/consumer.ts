// SPDX-License-Identifier: MIT
// A page's use of the package, type-checked against web/index.d.ts (types.test.mjs);
// the lines marked @ts-expect-error must be refused.
import {
  SYM_INVERT, SYM_KEEP_GRID, SYM_OK, encodeSymbol, getCodeImage, getCodeImageB, init, symbolPng,
  type EncodedSymbol, type SymbolOptions,
} from '../../web/index.js';

export async function show(image: { src: string }, text: string): Promise<number> {
  await init();
  await init(new URL('https://example.invalid/tavelock.wasm'));
  await init(new Uint8Array(0));
  const answer: string = getCodeImage(text);
  if (answer.startsWith('0,')) image.src = `data:image/bmp;base64,${answer.slice(2)}`;
  const fromBase64: string = getCodeImageB('QUJD');
  const options: SymbolOptions = { flags: SYM_INVERT | SYM_KEEP_GRID, rowCount: 10, dataColumns: 4, eccLevel: 2 };
  const symbol: EncodedSymbol = encodeSymbol(new TextEncoder().encode(text), options);
  const bmp: Uint8Array | null = symbol.status === SYM_OK ? symbol.bmp : null;
  const png: Uint8Array = symbolPng(text, 4);
  // @ts-expect-error: the text is a string
  getCodeImage(42);
  // @ts-expect-error: encodeSymbol takes bytes
  encodeSymbol(text);
  // @ts-expect-error: no such option
  encodeSymbol(new Uint8Array(1), { level: 2 });
  return fromBase64.length + (bmp?.length ?? 0) + png.length + symbol.codewords.length;
}
