// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// "因公护照申请表" in GBK and UTF-8.
const std::string kTitleGbk = "\xD2\xF2\xB9\xAB\xBB\xA4\xD5\xD5\xC9\xEA\xC7\xEB\xB1\xED";
const std::string kTitleUtf8 = "\xE5\x9B\xA0\xE5\x85\xAC\xE6\x8A\xA4\xE7\x85\xA7\xE7\x94\xB3\xE8\xAF\xB7\xE8\xA1\xA8";

TEST(Codepage, GbkAndUtf8RoundTrip) {
    EXPECT_EQ(gbkToUtf8(kTitleGbk), kTitleUtf8);
    EXPECT_EQ(utf8ToGbk(kTitleUtf8), kTitleGbk);
    EXPECT_EQ(gbkToUtf8("A|b 12"), "A|b 12");
    EXPECT_EQ(gbkToUtf8(""), "");
}

TEST(Codepage, Utf16Conversions) {
    std::u16string wide = utf8ToUtf16(kTitleUtf8);
    EXPECT_EQ(wide, u"因公护照申请表");
    EXPECT_EQ(utf16ToUtf8(wide), kTitleUtf8);
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\U0001F600"));
}

// Both builds must replace alike: Tavelock's answers are compared across them.
TEST(Codepage, ReplacesAsWindowsDoes) {
    EXPECT_EQ(gbkToUtf8("ab\xD2"), "ab?");  // a lead byte without its trail byte
    EXPECT_EQ(utf8ToGbk("a\xF0\x9F\x98\x80" "z"), "a??z");  // an emoji: two UTF-16 units
    EXPECT_EQ(wideToAnsi(u"x\U0001F600"), "x??");
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
}

}  // namespace
