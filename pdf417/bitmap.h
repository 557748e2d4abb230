// SPDX-License-Identifier: MIT
// The symbol's picture: one pixel per module across, three pixel rows per symbol row,
// 16 bits per pixel (5-5-5), stored bottom-up as a Windows BMP file.
#pragma once

#include "pdf417/symbol.h"

#include <cstdint>
#include <vector>

namespace pdf417 {

constexpr uint16_t BMP_BLACK = 0x0000;
constexpr uint16_t BMP_WHITE = 0x7FFF;
constexpr int BMP_HEADERS_SIZE = 54;  // file header 14 + information header 40

// Width W, height H and row stride S of the picture of an encoded symbol.
int symbolImageWidth(const SymbolParams& params);
int symbolImageHeight(const SymbolParams& params);
int symbolImageStride(int width);

// Where paintSymbol puts its pixels: a GDI memory device context on Windows,
// a plain byte array elsewhere.
class PixelSurface {
public:
    virtual ~PixelSurface() = default;
    virtual void setPixel(int x, int y, bool white) = 0;
};

// The port route: a zero-filled S x H array, image row y stored as row H - 1 - y.
class Dib16Surface final : public PixelSurface {
public:
    Dib16Surface(uint8_t* pixels, int width, int height);
    void setPixel(int x, int y, bool white) override;

private:
    uint8_t* pixels_;
    int width_, height_, stride_;
};

// Paints every module of the matrix onto the surface, then releases the matrix.
void paintSymbol(PixelSurface& surface, SymbolParams* params);

// The 14-byte file header and the 40-byte information header of a W x H picture.
void writeBmpHeaders(uint8_t* out54, int width, int height);

// The complete BMP file of an encoded symbol (port route); releases the matrix.
// Empty when the symbol holds no matrix or the heap refuses the file.
std::vector<uint8_t> makeSymbolBmp(SymbolParams* params);

}  // namespace pdf417
