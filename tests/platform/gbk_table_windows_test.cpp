// SPDX-License-Identifier: MIT
// The generated table encodes every UTF-16 unit as Windows's code page 936 does
// (WideCharToMultiByte without flags, as the component converts its arguments).
#include "platform/gbk_table.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string windows936(char16_t unit) {
    const WCHAR wide = WCHAR(unit);
    char out[4];
    const int n = WideCharToMultiByte(936, 0, &wide, 1, out, sizeof out, nullptr, nullptr);
    return std::string(out, size_t(n > 0 ? n : 0));
}

TEST(GbkTableWindows, EveryUnitAsWindows) {
    int differences = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const std::string table = platform::gbkFromUtf16(std::u16string(1, char16_t(u)));
        if (table != windows936(char16_t(u)) && ++differences <= 10) ADD_FAILURE() << "U+" << std::hex << u;
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
