// SPDX-License-Identifier: MIT
#include "forms/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using forms::GbkText;

struct FindCase {
    std::string text;
    char c;
    GbkText::Index from;
    GbkText::Index expected;
};

TEST(GbkText, FindByItsRules) {
    const FindCase cases[] = {
        {"ab|cd|", '|', 0, 2},
        {"ab|cd|", '|', 2, 2},
        {"ab|cd|", '|', 3, 5},
        {"ab|cd|", '|', 6, -1},        // from at the end
        {"ab|cd|", '|', 99, -1},       // from beyond the end
        {"ab|cd|", '|', -4, 2},        // a negative from counts as 0
        {"abcd", '|', 0, -1},
        {"", '|', 0, -1},
        {"\xE5|x|", '|', 0, 3},        // 鍇 ends in "|", which is not a delimiter
        {"\xE5|\x95|\xB0||", '|', 0, 6},
        {"\xE5|x|", '|', 1, 1},        // a search that starts on a second byte reads it as a character
        {"\x81|", '|', 0, -1},
        {"\xFE|", '|', 0, -1},         // 0xFE is still a lead byte
        {"\x80|", '|', 1, 1},          // 0x80 and 0xFF are single bytes
        {"\x80|", '|', 0, 1},
        {"\xFF|", '|', 0, 1},
        {"ab\xE5", '|', 0, -1},        // a lead byte at the very end
        {"\xB5\xC2,#", ',', 0, 2},
        {"\xB5\xC2,#", '#', 0, 3},
    };
    for (const FindCase& k : cases) {
        EXPECT_EQ(GbkText(k.text).find(k.c, k.from), k.expected)
            << "find('" << k.c << "', " << k.from << ") in \"" << k.text << "\"";
    }
}

struct SubCase {
    GbkText::Index first;
    GbkText::Index count;
    std::string expected;
};

TEST(GbkText, SubClampsAsStated) {
    const GbkText text("abcdef");
    const SubCase cases[] = {
        {1, 2, "bc"},   {0, 0, ""},     {0, 6, "abcdef"}, {4, 10, "ef"},
        {-2, 3, "abc"},  // first counts as 0, count stays 3
        {2, -1, ""},    {-1, -1, ""},   {6, 1, ""},       {9, 1, ""},
    };
    for (const SubCase& k : cases) {
        EXPECT_EQ(text.sub(k.first, k.count).str(), k.expected) << "sub(" << k.first << ", " << k.count << ")";
    }
}

TEST(GbkText, SubToTheEndAndLeft) {
    const GbkText text("abcdef");
    EXPECT_EQ(text.sub(2).str(), "cdef");
    EXPECT_EQ(text.sub(0).str(), "abcdef");
    EXPECT_EQ(text.sub(-3).str(), "abcdef");
    EXPECT_EQ(text.sub(6).str(), "");
    EXPECT_EQ(text.sub(7).str(), "");

    EXPECT_EQ(text.left(-1).str(), "");
    EXPECT_EQ(text.left(0).str(), "");
    EXPECT_EQ(text.left(3).str(), "abc");
    EXPECT_EQ(text.left(6).str(), "abcdef");
    EXPECT_EQ(text.left(60).str(), "abcdef");
}

TEST(GbkText, GrowsAndStaysZeroTerminated) {
    GbkText text;
    EXPECT_TRUE(text.empty());
    EXPECT_STREQ(text.c_str(), "");
    text += "G01";
    text += GbkText("_7");
    EXPECT_EQ(text.length(), 5);
    EXPECT_STREQ(text.c_str(), "G01_7");
    EXPECT_TRUE(text == "G01_7");
    EXPECT_TRUE(text != "G01");
}

}  // namespace
