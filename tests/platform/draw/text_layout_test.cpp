// SPDX-License-Identifier: MIT
// How DrawText's format bits cut a text into lines.
#include "platform/draw/text_layout.h"

#include "platform/codepage.h"
#include "platform/draw/device_context.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Every byte 10 units wide: an ASCII letter 10, a two-byte character 20.
std::vector<std::string> linesOf(const std::string& utf8, unsigned format, double width) {
    const std::string gbk = utf8ToGbk(utf8);
    auto measure = [](size_t begin, size_t end) { return 10.0 * double(end - begin); };
    std::vector<std::string> out;
    for (const TextLine& line : layoutTextLines(gbk, format, width, measure))
        out.push_back(gbkToUtf8(gbk.substr(line.begin, line.end - line.begin)));
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, SingleLineKeepsEverythingOnOneLine) {
    EXPECT_EQ(linesOf("one two\r\nthree", TEXT_SINGLELINE, 30), Lines{"one two\r\nthree"});
    EXPECT_EQ(linesOf("centred", TEXT_SINGLELINE | TEXT_CENTER, 10), Lines{"centred"});
}

TEST(TextLayout, LineBreaksEndLinesUnlessSingleLine) {
    EXPECT_EQ(linesOf("a\r\nb\nc\rd", TEXT_CENTER, 1000), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(linesOf("a\n\nb\n", TEXT_WORDBREAK, 1000), (Lines{"a", "", "b"}));
    EXPECT_EQ(linesOf("no break here at all", TEXT_CENTER, 10), Lines{"no break here at all"});
}

TEST(TextLayout, WordBreakWrapsBeforeTheWordThatPassesTheWidth) {
    // 100 units: ten letters.
    EXPECT_EQ(linesOf("alpha beta gamma delta", TEXT_WORDBREAK, 100), (Lines{"alpha beta", "gamma", "delta"}));
    EXPECT_EQ(linesOf("alpha beta gamma delta", TEXT_WORDBREAK, 110), (Lines{"alpha beta", "gamma delta"}));
    EXPECT_EQ(linesOf("alpha beta gamma delta", TEXT_WORDBREAK, 160), (Lines{"alpha beta gamma", "delta"}));
    // The spaces at a wrap belong to no line; trailing spaces do not count.
    EXPECT_EQ(linesOf("alpha     beta", TEXT_WORDBREAK, 50), (Lines{"alpha", "beta"}));
    EXPECT_EQ(linesOf("alpha beta ", TEXT_WORDBREAK, 100), Lines{"alpha beta"});
}

TEST(TextLayout, TwoByteCharactersBreakAnywhere) {
    // Five characters of 20 units in 60: three, then two.
    EXPECT_EQ(linesOf("因公护照申", TEXT_WORDBREAK, 60), (Lines{"因公护", "照申"}));
    EXPECT_EQ(linesOf("签名ABC签", TEXT_WORDBREAK, 60), (Lines{"签名", "ABC签"}));
}

TEST(TextLayout, AWordWiderThanTheLineStaysWholeUnlessEditControl) {
    EXPECT_EQ(linesOf("x abcdefghij y", TEXT_WORDBREAK, 50), (Lines{"x", "abcdefghij", "y"}));
    EXPECT_EQ(linesOf("x abcdefghij y", TEXT_WORDBREAK | TEXT_EDITCONTROL, 50), (Lines{"x", "abcde", "fghij", "y"}));
    // At least one character per line, however narrow the box.
    EXPECT_EQ(linesOf("abc", TEXT_WORDBREAK | TEXT_EDITCONTROL, 5), (Lines{"a", "b", "c"}));
}

TEST(TextLayout, GbkCharactersAreTwoBytesOnlyWithATrailByte) {
    EXPECT_EQ(gbkCharLength("\xD2\xF2", 0), 2u);
    EXPECT_EQ(gbkCharLength("\xD2", 0), 1u);      // cut short
    EXPECT_EQ(gbkCharLength("\xD2\n", 0), 1u);    // a line break is no trail byte
    EXPECT_EQ(gbkCharLength("\xE5\x7C", 0), 2u);  // "|" can be one
    EXPECT_EQ(gbkCharLength("a", 0), 1u);
}

}  // namespace
