// SPDX-License-Identifier: MIT
#include "codeimage/image_maker.h"
#include "pdf417/symbol.h"
#include "tests/codeimage/image_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace codeimage;
using testsupport::decodeImageText;
using testsupport::le16;
using testsupport::le32;

namespace {

// A symbol of the given grid: the smallest error correction level keeps the grid.
pdf417::SymbolParams encodeGrid(int columns, int rows) {
    pdf417::SymbolParams params{};
    pdf417::initSymbolParams(&params);
    params.flags = pdf417::SYM_KEEP_GRID | pdf417::SYM_MIN_LEVEL | pdf417::SYM_INVERT;
    params.eccLevel = 0;
    params.dataColumns = columns;
    params.rowCount = rows;
    params.input = reinterpret_cast<const uint8_t*>("");
    pdf417::encodeSymbol(&params);
    return params;
}

// Checks the BMP file of an image text against the symbol's matrix: headers, stride,
// bottom-up rows of 1 x 3 pixels per module, zero fill bytes.
void expectPictureOf(const std::vector<uint8_t>& matrix, int rowWidth, int rowCount, const std::vector<uint8_t>& file) {
    const int width = rowWidth, height = 3 * rowCount;
    const int stride = (2 * width + 3) / 4 * 4;
    ASSERT_EQ(file.size(), size_t(54 + stride * height));
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), file.size());
    EXPECT_EQ(le32(file, 6), 0u);
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(le32(file, 18), uint32_t(width));
    EXPECT_EQ(le32(file, 22), uint32_t(height));
    EXPECT_EQ(le16(file, 26), 1);
    EXPECT_EQ(le16(file, 28), 16);
    for (size_t at = 30; at < 54; ++at) EXPECT_EQ(file[at], 0) << "header byte " << at;

    const size_t rowBytes = matrix.size() / size_t(rowCount);
    ASSERT_GE(rowBytes * 8, size_t(rowWidth));
    int wrong = 0;
    for (int stored = 0; stored < height; ++stored) {
        const int y = height - 1 - stored;
        const uint8_t* row = &file[54 + size_t(stored) * stride];
        for (int x = 0; x < width; ++x) {
            bool white = matrix[size_t(y / 3) * rowBytes + x / 8] >> (7 - x % 8) & 1;
            wrong += (row[2 * x] | row[2 * x + 1] << 8) != (white ? 0x7FFF : 0x0000);
        }
        for (int fill = 2 * width; fill < stride; ++fill) wrong += row[fill] != 0;
    }
    EXPECT_EQ(wrong, 0);
    // Every row starts with a bar; the first stored row is the bottom one.
    EXPECT_EQ(le16(file, 54 + size_t(stride) * (height - 1)), 0x0000);
}

TEST(ImageMaker, PictureSizesAndPixelsFollowTheGrid) {
    struct Case {
        int columns, rows;
        int width, stride, fileSize, textLength;
    };
    const Case cases[] = {
        {1, 3, 86, 172, 1602, 2136},
        {2, 3, 103, 208, 1926, 2568},
        {3, 10, 120, 240, 7254, 9672},
        {30, 30, 579, 1160, 104454, 139272},
    };
    CCodeImageMaker maker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        pdf417::SymbolParams params = encodeGrid(c.columns, c.rows);
        ASSERT_EQ(params.status, pdf417::SYM_OK);
        ASSERT_EQ(params.dataColumns, c.columns);
        ASSERT_EQ(params.rowCount, c.rows);
        ASSERT_EQ(params.rowWidth, c.width);
        std::vector<uint8_t> matrix(params.bitMatrix, params.bitMatrix + params.bitMatrixSize);

        ImageText text = maker.imageTextOf(params);
        pdf417::releaseSymbolParams(&params);
        ASSERT_TRUE(text);
        EXPECT_EQ(std::strlen(text.get()), size_t(c.textLength));
        EXPECT_EQ(std::string(text.get(), 2), "Qk");
        std::vector<uint8_t> file = decodeImageText(text.get());
        EXPECT_EQ(file.size(), size_t(c.fileSize));
        EXPECT_EQ(le32(file, 10), 54u);
        expectPictureOf(matrix, c.width, c.rows, file);
    }
}

TEST(ImageMaker, BuildsTheInvertedSymbolOfAText) {
    CCodeImageMaker maker;
    ImageText text;
    ASSERT_EQ(maker.buildImageText("Hello World", &text), 0);
    ASSERT_TRUE(text);
    std::vector<uint8_t> file = decodeImageText(text.get());
    // 1 data column and 16 rows.
    EXPECT_EQ(file.size(), 8310u);
    EXPECT_EQ(le32(file, 18), 86u);
    EXPECT_EQ(le32(file, 22), 48u);

    pdf417::SymbolParams params{};
    pdf417::initSymbolParams(&params);
    params.flags = pdf417::SYM_INVERT;
    params.input = reinterpret_cast<const uint8_t*>("Hello World");
    pdf417::encodeSymbol(&params);
    ASSERT_EQ(params.status, pdf417::SYM_OK);
    std::vector<uint8_t> matrix(params.bitMatrix, params.bitMatrix + params.bitMatrixSize);
    expectPictureOf(matrix, params.rowWidth, params.rowCount, file);
    pdf417::releaseSymbolParams(&params);
}

TEST(ImageMaker, AFailureReportsTheStatusAndLeavesTheSlot) {
    const std::string tooMuchData(3000, 'x');      // fits 5420 bytes, not 926 codewords
    const std::string tooLong(pdf417::SYM_MAX_INPUT + 1, '7');
    CCodeImageMaker maker;
    for (const std::string* text : {&tooMuchData, &tooLong}) {
        ImageText slot = std::make_unique<char[]>(1);
        slot[0] = '!';
        const char* before = slot.get();
        EXPECT_EQ(maker.buildImageText(text->c_str(), &slot), pdf417::SYM_TOO_MUCH_DATA);
        EXPECT_EQ(slot.get(), before);
        EXPECT_EQ(slot[0], '!');
    }
}

}  // namespace
