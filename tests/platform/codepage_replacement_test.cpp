// SPDX-License-Identifier: MIT
// What the iconv backend and the table backend of the WebAssembly build replace, alike.
// Both encode as Windows encodes (best fit, the user-defined area); decoding is iconv's.
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(CodepageReplacement, MalformedUtf8) {
    struct Utf8Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Utf8Case cases[] = {
        {"\xE4\xB8", u"\uFFFD"},               // cut short at the end
        {"\xE4\xB8" "A", u"\uFFFDA"},          // cut short by a letter
        {"\xC0\x80z", u"\uFFFDz"},             // overlong
        {"\xED\xA0\x80", u"\uFFFD"},           // a surrogate's code
        {"\xF4\x90\x80\x80", u"\uFFFD"},       // above U+10FFFF
        {"\x80\x80", u"\uFFFD\uFFFD"},         // continuation bytes alone
        {"\xE5\x9B\xA0\xF0\x9F\x98\x80", u"因\U0001F600"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf16ToUtf8(u"a\xD800" "b\xDC00"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

TEST(CodepageReplacement, GbkAsIconv) {
    struct GbkCase {
        std::u16string wide;
        std::string gbk;
    };
    const GbkCase toGbk[] = {
        {u"\u20AC", "\x80"},                 // the euro sign's single byte
        {u"\uE000\xD800\xDC00", "\xAA\xA1??"},  // the user-defined area as Windows; lone surrogates
        {u"\u00C0\uF900z", "\xA8\xA4\xD8\x4Dz"},  // best fit: "à", the unified ideograph
        {u"\u00B7\u30FB", "\xA1\xA4?"},
    };
    for (const GbkCase& c : toGbk) EXPECT_EQ(wideToAnsi(c.wide), c.gbk) << testing::PrintToString(c.gbk);
    const GbkCase fromGbk[] = {
        {u"\u20AC?", "\x80\xFF"},
        {u"?0", "\x81\x30"},                 // a lead byte before a byte that is no trail byte
        {u"??", "\xAA\xA1"},                 // a code without a character
        {u"\u00B7", "\xA1\xA4"},
    };
    for (const GbkCase& c : fromGbk) EXPECT_EQ(ansiToWide(c.gbk), c.wide) << testing::PrintToString(c.gbk);
}

}  // namespace
