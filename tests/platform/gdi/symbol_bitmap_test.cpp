// SPDX-License-Identifier: MIT
// The symbol's bitmap painted through GDI (display DIB, SetPixel) is byte for byte the
// port route's.
#include "pdf417/bitmap.h"
#include "platform/gdi/display_dib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

pdf417::SymbolParams encoded(const std::string& text) {
    pdf417::SymbolParams params;
    pdf417::initSymbolParams(&params);
    params.input = reinterpret_cast<const uint8_t*>(text.c_str());
    params.flags = pdf417::SYM_INVERT;
    pdf417::encodeSymbol(&params);
    return params;
}

TEST(GdiSymbolBitmap, SameBytesAsThePortRoute) {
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
        pdf417::SymbolParams viaGdi = encoded(c.text);
        pdf417::SymbolParams viaPort = encoded(c.text);
        ASSERT_EQ(viaGdi.status, pdf417::SYM_OK);
        const std::vector<uint8_t> gdi = platform::makeSymbolBmpWithGdi(&viaGdi);
        const std::vector<uint8_t> port = pdf417::makeSymbolBmp(&viaPort);
        ASSERT_FALSE(gdi.empty());
        EXPECT_TRUE(gdi == port);
        if (c.size) {
            EXPECT_EQ(gdi.size(), c.size);
        }
        EXPECT_EQ(viaGdi.bitMatrix, nullptr) << "the matrix is released";
    }
}

}  // namespace
