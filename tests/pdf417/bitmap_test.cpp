// SPDX-License-Identifier: MIT
#include "pdf417/bitmap.h"

#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

using namespace pdf417;
using namespace pdf417test;

namespace {

uint32_t le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// A symbol with the given grid (rows x columns) at the lowest level that fits.
void encodeGrid(Symbol& s, int rows, int columns) {
    s.p.rowCount = rows;
    s.p.dataColumns = columns;
    s.p.eccLevel = 0;
    s.encodeGiven(dataOfLength(1), SYM_KEEP_GRID | SYM_MIN_LEVEL | SYM_INVERT);
    ASSERT_EQ(s.p.status, SYM_OK);
    ASSERT_EQ(s.p.rowCount, rows);
    ASSERT_EQ(s.p.dataColumns, columns);
}

TEST(Bmp, SizesOfTheFile) {
    const struct {
        int rows, columns, width, height, stride, fileSize;
    } cases[] = {{16, 1, 86, 48, 172, 8310}, {3, 1, 86, 9, 172, 1602}, {3, 2, 103, 9, 208, 1926},
                 {10, 3, 120, 30, 240, 7254}};
    for (const auto& c : cases) {
        Symbol s;
        encodeGrid(s, c.rows, c.columns);
        EXPECT_EQ(symbolImageWidth(s.p), c.width);
        EXPECT_EQ(symbolImageHeight(s.p), c.height);
        EXPECT_EQ(symbolImageStride(c.width), c.stride);
        const std::vector<uint8_t> file = makeSymbolBmp(s.p);
        EXPECT_EQ(int(file.size()), c.fileSize) << c.rows << " x " << c.columns;
    }
    // The largest grid, which no symbol fills (928 codewords at most).
    EXPECT_EQ(symbolImageStride(579), 1160);
    uint8_t headers[BMP_HEADERS_SIZE];
    writeBmpHeaders(headers, 579, 270, SYMBOL_BITS_PER_PIXEL);
    EXPECT_EQ(le(headers + 2, 4), 313254u);
}

TEST(Bmp, HeadersOfHelloWorld) {
    Symbol s;
    s.encode(bytesOf("Hello World"), SYM_INVERT);
    const std::vector<uint8_t> file = makeSymbolBmp(s.p);
    ASSERT_EQ(file.size(), 8310u);
    const std::vector<uint8_t> expected = {
        'B', 'M', 0x76, 0x20, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 86, 0, 0, 0, 48, 0, 0, 0, 1, 0, 16, 0,   // size, width, height, planes, bits
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 54), expected);
}

TEST(Bmp, PixelsShowTheModulesBottomUp) {
    for (int columns : {1, 2, 3}) {
        Symbol s;
        s.p.dataColumns = columns;
        s.encode(bytesOf("Hello World, 0123456789"), SYM_INVERT | SYM_KEEP_COLUMNS);
        ASSERT_EQ(s.p.status, SYM_OK);
        const int width = s.p.rowWidth, height = 3 * s.p.rowCount, stride = symbolImageStride(width);
        std::vector<std::vector<bool>> bars(size_t(s.p.rowCount), std::vector<bool>(size_t(width)));
        for (int r = 0; r < s.p.rowCount; ++r)
            for (int m = 0; m < width; ++m) bars[size_t(r)][size_t(m)] = s.module(r, m);

        const std::vector<uint8_t> file = makeSymbolBmp(s.p);
        ASSERT_EQ(int(file.size()), 54 + stride * height);
        for (int k = 0; k < height; ++k) {
            const uint8_t* row = file.data() + 54 + k * stride;
            const int y = height - 1 - k;  // stored bottom-up
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = le(row + 2 * x, 2);
                ASSERT_EQ(pixel, bars[size_t(y / 3)][size_t(x)] ? 0x0000u : 0x7FFFu) << "x " << x << " y " << y;
            }
            for (int fill = 2 * width; fill < stride; ++fill) ASSERT_EQ(row[fill], 0) << "row " << k;
        }
        // Every row begins with a bar: the top-left pixel is black.
        EXPECT_EQ(le(file.data() + 54 + (height - 1) * stride, 2), 0x0000u);
    }
}

TEST(Paint, EveryByteIsWrittenAndThePaddingBitsAreNeverPainted) {
    // 86 modules (2 padding bits per row, set by the inversion) and 103 (row fill bytes).
    for (int columns : {1, 2}) {
        Symbol s;
        s.p.dataColumns = columns;
        s.encode(bytesOf("Hello World"), SYM_INVERT | SYM_KEEP_COLUMNS);
        ASSERT_EQ(s.p.status, SYM_OK);
        std::vector<uint8_t> expected(symbolPixelBytes(s.p), 0);
        const int width = s.p.rowWidth, height = 3 * s.p.rowCount, stride = symbolImageStride(width);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                put16(expected.data() + (height - 1 - y) * stride + 2 * x, s.module(y / 3, x) ? BMP_BLACK : BMP_WHITE);
        std::vector<uint8_t> pixels(expected.size() + 1, 0xEE);  // not zeroed, one byte more
        paintSymbol(s.p, pixels.data());
        EXPECT_EQ(pixels.back(), 0xEE) << "nothing written past the rows";
        pixels.pop_back();
        EXPECT_TRUE(pixels == expected) << columns << " columns";
        EXPECT_NE(s.p.bitMatrix, nullptr) << "the matrix stays with the record";
    }
}

TEST(Paint, WithoutInvertOneBitsAreWhite) {
    Symbol s;
    s.encode(bytesOf("A"), 0);
    const int width = s.p.rowWidth, height = 3 * s.p.rowCount;
    std::vector<uint8_t> pixels(symbolPixelBytes(s.p));
    paintSymbol(s.p, pixels.data());
    const uint8_t* topRow = pixels.data() + (height - 1) * symbolImageStride(width);
    EXPECT_EQ(le(topRow, 2), 0x7FFFu);  // the start pattern's bar, a 1 bit
}

TEST(Bmp, RecordWithoutMatrixGivesNoFile) {
    Symbol s;
    s.encode(repeated("A", 6000), SYM_INVERT);
    EXPECT_TRUE(makeSymbolBmp(s.p).empty());
}

}  // namespace
