// SPDX-License-Identifier: MIT
// The symbol's picture: one pixel per module across, three pixel rows per symbol row,
// 16 bits per pixel (5-5-5), stored bottom-up as a Windows BMP file (pdf417/dib.h).
#pragma once

#include "pdf417/dib.h"
#include "pdf417/symbol.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pdf417 {

constexpr uint16_t BMP_BLACK = 0x0000;
constexpr uint16_t BMP_WHITE = 0x7FFF;
constexpr uint16_t SYMBOL_BITS_PER_PIXEL = 16;

// Width W, height H and row stride S of the picture of an encoded symbol.
int symbolImageWidth(const SymbolParams& params);
int symbolImageHeight(const SymbolParams& params);
int symbolImageStride(int width);

// S x H, the bytes of the picture's pixel rows, and 54 + S x H, its BMP file's.
size_t symbolPixelBytes(const SymbolParams& params);
size_t symbolBmpSize(const SymbolParams& params);

// Paints the matrix of an encoded symbol into the symbol's S x H pixel rows, stored
// bottom-up: a 1 bit white, a 0 bit black, row padding zero. Every byte is written,
// so the rows need not start zeroed. The matrix stays with the record.
void paintSymbol(const SymbolParams& params, uint8_t* pixels);

// The symbol's whole BMP file, symbolBmpSize bytes, into file.
void writeSymbolBmp(const SymbolParams& params, uint8_t* file);

// The complete BMP file of an encoded symbol. Empty when the symbol holds no matrix or
// the heap refuses the file.
std::vector<uint8_t> makeSymbolBmp(const SymbolParams& params);

}  // namespace pdf417
