// SPDX-License-Identifier: MIT
#include "pdf417/bitmap.h"

#include <array>
#include <cstring>
#include <new>

namespace pdf417 {
namespace {

constexpr int PIXEL_ROWS_PER_SYMBOL_ROW = 3;
constexpr int MODULES_PER_BYTE = 8;
constexpr int BYTES_PER_PIXEL = SYMBOL_BITS_PER_PIXEL / 8;

// The eight pixels of each matrix byte, as they are stored: the painter copies a
// byte's pixels at once instead of deciding pixel by pixel.
using BytePixels = std::array<uint8_t, MODULES_PER_BYTE * BYTES_PER_PIXEL>;

constexpr std::array<BytePixels, 256> makeBytePixels() {
    std::array<BytePixels, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int m = 0; m < MODULES_PER_BYTE; ++m) {
            const uint16_t pixel = (byte >> (7 - m)) & 1 ? BMP_WHITE : BMP_BLACK;
            table[size_t(byte)][size_t(2 * m)] = uint8_t(pixel);
            table[size_t(byte)][size_t(2 * m + 1)] = uint8_t(pixel >> 8);
        }
    }
    return table;
}

constexpr std::array<BytePixels, 256> BYTE_PIXELS = makeBytePixels();

}  // namespace

int symbolImageWidth(const SymbolParams& params) { return params.rowWidth; }

int symbolImageHeight(const SymbolParams& params) { return PIXEL_ROWS_PER_SYMBOL_ROW * params.rowCount; }

int symbolImageStride(int width) { return int(dibRowStride(width, SYMBOL_BITS_PER_PIXEL)); }

size_t symbolPixelBytes(const SymbolParams& params) {
    return size_t(symbolImageStride(symbolImageWidth(params))) * size_t(symbolImageHeight(params));
}

size_t symbolBmpSize(const SymbolParams& params) { return BMP_HEADERS_SIZE + symbolPixelBytes(params); }

void paintSymbol(const SymbolParams& params, uint8_t* pixels) {
    const int width = symbolImageWidth(params);
    if (!params.bitMatrix || width <= 0) return;
    const size_t stride = size_t(symbolImageStride(width));
    const size_t rowBytes = size_t(BYTES_PER_PIXEL) * size_t(width);
    const int bytesPerRow = (width - 1) / MODULES_PER_BYTE + 1;
    const int height = symbolImageHeight(params);
    for (int r = 0; r < params.rowCount && (r + 1) * bytesPerRow <= params.bitMatrixSize; ++r) {
        const uint8_t* bits = params.bitMatrix + size_t(r) * size_t(bytesPerRow);
        // The symbol row's top pixel row; its other two are stored just below it.
        uint8_t* row = pixels + size_t(height - 1 - PIXEL_ROWS_PER_SYMBOL_ROW * r) * stride;
        const int wholeBytes = width / MODULES_PER_BYTE;
        for (int i = 0; i < wholeBytes; ++i)
            std::memcpy(row + i * sizeof(BytePixels), BYTE_PIXELS[bits[i]].data(), sizeof(BytePixels));
        // The bits after the row's last module are never painted.
        const size_t tail = rowBytes - size_t(wholeBytes) * sizeof(BytePixels);
        if (tail) std::memcpy(row + size_t(wholeBytes) * sizeof(BytePixels), BYTE_PIXELS[bits[wholeBytes]].data(), tail);
        std::memset(row + rowBytes, 0, stride - rowBytes);
        for (int dy = 1; dy < PIXEL_ROWS_PER_SYMBOL_ROW; ++dy) std::memcpy(row - dy * stride, row, stride);
    }
}

void writeSymbolBmp(const SymbolParams& params, uint8_t* file) {
    writeBmpHeaders(file, symbolImageWidth(params), symbolImageHeight(params), SYMBOL_BITS_PER_PIXEL);
    paintSymbol(params, file + BMP_HEADERS_SIZE);
}

std::vector<uint8_t> makeSymbolBmp(const SymbolParams& params) {
    std::vector<uint8_t> file;
    if (params.bitMatrix && params.rowWidth > 0) {
        try {
            file.resize(symbolBmpSize(params));
            writeSymbolBmp(params, file.data());
        } catch (const std::bad_alloc&) {
            file.clear();
        }
    }
    return file;
}

}  // namespace pdf417
