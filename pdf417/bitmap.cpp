// SPDX-License-Identifier: MIT
#include "pdf417/bitmap.h"

#include <cstddef>
#include <new>

namespace pdf417 {
namespace {

constexpr int PIXEL_ROWS_PER_SYMBOL_ROW = 3;

void put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void put32(uint8_t* at, uint32_t v) {
    put16(at, v);
    put16(at + 2, v >> 16);
}

}  // namespace

int symbolImageWidth(const SymbolParams& params) { return params.rowWidth; }

int symbolImageHeight(const SymbolParams& params) { return PIXEL_ROWS_PER_SYMBOL_ROW * params.rowCount; }

int symbolImageStride(int width) { return (16 * width + 31) / 32 * 4; }

Dib16Surface::Dib16Surface(uint8_t* pixels, int width, int height)
    : pixels_(pixels), width_(width), height_(height), stride_(symbolImageStride(width)) {}

void Dib16Surface::setPixel(int x, int y, bool white) {
    // Clipped like a device context's SetPixel.
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    put16(pixels_ + std::size_t(height_ - 1 - y) * std::size_t(stride_) + 2 * std::size_t(x), white ? BMP_WHITE : BMP_BLACK);
}

void paintSymbol(PixelSurface& surface, SymbolParams* params) {
    const int width = params->rowWidth;
    if (params->bitMatrix && width > 0) {
        int x = 0;
        int y = 0;
        for (int i = 0; i < params->bitMatrixSize; ++i) {
            const uint8_t byte = params->bitMatrix[i];
            for (int bit = 7; bit >= 0; --bit) {
                const bool white = (byte >> bit) & 1;
                for (int dy = 0; dy < PIXEL_ROWS_PER_SYMBOL_ROW; ++dy) surface.setPixel(x, y + dy, white);
                if (++x == width) {
                    // The rest of the byte is row padding; the next byte starts a row.
                    x = 0;
                    y += PIXEL_ROWS_PER_SYMBOL_ROW;
                    break;
                }
            }
        }
    }
    releaseSymbolParams(params);
}

void writeBmpHeaders(uint8_t* out54, int width, int height) {
    const uint32_t pixelBytes = uint32_t(symbolImageStride(width)) * uint32_t(height);
    uint8_t* f = out54;
    f[0] = 'B';
    f[1] = 'M';
    put32(f + 2, BMP_HEADERS_SIZE + pixelBytes);
    put32(f + 6, 0);  // two reserved words
    put32(f + 10, BMP_HEADERS_SIZE);
    uint8_t* info = out54 + 14;
    put32(info + 0, 40);
    put32(info + 4, uint32_t(width));
    put32(info + 8, uint32_t(height));  // positive: bottom-up rows
    put16(info + 12, 1);                // planes
    put16(info + 14, 16);               // bits per pixel, 5-5-5
    for (int at = 16; at < 40; at += 4) put32(info + at, 0);  // BI_RGB, sizes, resolutions, colours
}

std::vector<uint8_t> makeSymbolBmp(SymbolParams* params) {
    std::vector<uint8_t> file;
    if (params->bitMatrix && params->rowWidth > 0) {
        const int width = symbolImageWidth(*params);
        const int height = symbolImageHeight(*params);
        try {
            file.assign(BMP_HEADERS_SIZE + std::size_t(symbolImageStride(width)) * std::size_t(height), 0);
        } catch (const std::bad_alloc&) {
            file.clear();
        }
        if (!file.empty()) {
            writeBmpHeaders(file.data(), width, height);
            Dib16Surface surface(file.data() + BMP_HEADERS_SIZE, width, height);
            paintSymbol(surface, params);
        }
    }
    releaseSymbolParams(params);
    return file;
}

}  // namespace pdf417
