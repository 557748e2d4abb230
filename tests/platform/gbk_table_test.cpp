// SPDX-License-Identifier: MIT
// The generated table converts as iconv's CP936 does, which the Linux build uses:
// every UTF-16 unit, every one- and two-byte code, and texts that mix them.
#include "platform/codepage.h"
#include "platform/gbk_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace platform;

namespace {

TEST(GbkTable, EveryUnitAsIconv) {
    int differences = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const std::u16string unit(1, char16_t(u));
        if (gbkFromUtf16(unit) != wideToAnsi(unit) && ++differences <= 10) ADD_FAILURE() << "U+" << std::hex << u;
    }
    EXPECT_EQ(differences, 0);
}

TEST(GbkTable, EveryCodeAsIconv) {
    int differences = 0;
    for (unsigned lead = 0; lead < 256; ++lead) {
        for (unsigned next = 0; next < 256; ++next) {
            const std::string code{char(lead), char(next)};
            if (utf16FromGbk(code) != ansiToWide(code) && ++differences <= 10)
                ADD_FAILURE() << std::hex << lead << ' ' << next;
        }
        const std::string alone(1, char(lead));
        if (utf16FromGbk(alone) != ansiToWide(alone)) ADD_FAILURE() << "byte " << std::hex << lead;
    }
    EXPECT_EQ(differences, 0);
}

// Texts of units drawn from the ranges where codes begin, end and are missing.
TEST(GbkTable, MixedTextsAsIconv) {
    std::mt19937 random(936);
    const unsigned ranges[][2] = {{0, 0x7F}, {0x80, 0x2FF}, {0x3000, 0x33FF}, {0x4E00, 0x9FFF},
                                  {0xD800, 0xDFFF}, {0xE000, 0xE8FF}, {0xF900, 0xFFFF}};
    for (int i = 0; i < 2000; ++i) {
        std::u16string text;
        for (int n = int(random() % 40); n > 0; --n) {
            const auto& r = ranges[random() % std::size(ranges)];
            text += char16_t(r[0] + random() % (r[1] - r[0] + 1));
        }
        const std::string gbk = wideToAnsi(text);
        ASSERT_EQ(gbkFromUtf16(text), gbk);
        std::string bytes = gbk;
        for (char& b : bytes) {
            if (random() % 8 == 0) b = char(random());
        }
        ASSERT_EQ(utf16FromGbk(bytes), ansiToWide(bytes));
    }
}

}  // namespace
