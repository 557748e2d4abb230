// SPDX-License-Identifier: MIT
// The symbol's bitmap painted through GDI, as the Windows route paints it (display
// DIB, three SetPixel calls per module), is byte for byte the row painter's file.
#include "pdf417/bitmap.h"
#include "platform/gdi/display_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The BMP file made through GDI, module by module from the matrix's bits.
std::vector<uint8_t> bmpWithSetPixel(const pdf417::SymbolParams& params) {
    const int width = pdf417::symbolImageWidth(params);
    const int height = pdf417::symbolImageHeight(params);
    std::vector<uint8_t> file(pdf417::BMP_HEADERS_SIZE);
    pdf417::writeBmpHeaders(file.data(), width, height, pdf417::SYMBOL_BITS_PER_PIXEL);
    BITMAPINFOHEADER header;
    std::memcpy(&header, file.data() + pdf417::BMP_FILE_HEADER_SIZE, sizeof header);
    platform::DisplayDib dib(header);
    if (!dib.ok()) return {};
    const int bytesPerRow = (width - 1) / 8 + 1;
    for (int r = 0; r < params.rowCount; ++r) {
        for (int x = 0; x < width; ++x) {
            const bool white = params.bitMatrix[r * bytesPerRow + x / 8] >> (7 - x % 8) & 1;
            for (int dy = 0; dy < 3; ++dy) SetPixel(dib.dc(), x, 3 * r + dy, white ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    }
    GdiFlush();
    file.insert(file.end(), dib.bits(), dib.bits() + dib.size());
    return file;
}

TEST(GdiSymbolBitmap, SameBytesAsTheRowPainter) {
    struct Case {
        std::string text;
        size_t size;  // 0: not checked
    };
    const Case cases[] = {
        {"Hello World", 8310},                 // 86 x 48, no row padding
        {std::string(40, 'x'), 0},
        {std::string(700, '7'), 0},
        {std::string(900, '\xB1'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        pdf417::EncodedSymbol symbol;
        symbol.params.input = reinterpret_cast<const uint8_t*>(c.text.c_str());
        symbol.params.flags = pdf417::SYM_INVERT;
        pdf417::encodeSymbol(&symbol.params);
        const pdf417::SymbolParams& params = symbol.params;
        ASSERT_EQ(params.status, pdf417::SYM_OK);
        const std::vector<uint8_t> gdi = bmpWithSetPixel(params);
        const std::vector<uint8_t> painted = pdf417::makeSymbolBmp(params);
        ASSERT_FALSE(gdi.empty());
        EXPECT_TRUE(gdi == painted);
        if (c.size) {
            EXPECT_EQ(gdi.size(), c.size);
        }
    }
}

}  // namespace
