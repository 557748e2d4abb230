// SPDX-License-Identifier: MIT
// The two methods' logic. On Windows the ANSI code page must be 936 (the test
// environment sets a Chinese locale for Wine).
#include "codeimage/code_image.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

using namespace codeimage;

namespace {

const std::string kTitleGbk = "\xD2\xF2\xB9\xAB\xBB\xA4\xD5\xD5\xC9\xEA\xC7\xEB\xB1\xED";

// Result texts are long; say only where they part.
::testing::AssertionResult sameResult(const std::u16string& a, const std::u16string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return ::testing::AssertionFailure() << "results of " << a.size() << " and " << b.size()
                                         << " characters differ from character " << at;
}

class CodeImage : public ::testing::Test {
protected:
    std::u16string image(std::u16string_view text) { return getCodeImage(maker_, text); }
    std::u16string imageB(std::u16string_view text) { return getCodeImageB(maker_, text); }
    CCodeImageMaker maker_;
};

TEST_F(CodeImage, ASuccessIsZeroCommaAndTheImageText) {
    std::u16string result = image(u"Hello World");
    ImageText imageText;
    ASSERT_EQ(maker_.buildImageText("Hello World", &imageText), 0);
    std::string expected = std::string("0,") + imageText.get();
    EXPECT_TRUE(sameResult(result, std::u16string(expected.begin(), expected.end())));
    EXPECT_EQ(result.substr(0, 4), u"0,Qk");
    EXPECT_EQ(result.find(u',', 2), std::u16string::npos);
}

TEST_F(CodeImage, TextsTooLongForOneSymbolGiveOne) {
    EXPECT_EQ(image(std::u16string(3000, u'x')), u"1");
    EXPECT_EQ(image(std::u16string(6000, u'7')), u"1");
    std::u16string base64;  // "xxx" is "eHh4"
    for (int i = 0; i < 1000; ++i) base64 += u"eHh4";
    EXPECT_EQ(imageB(base64), u"1");
}

TEST_F(CodeImage, ArgumentsEndAtTheirFirstNul) {
    EXPECT_TRUE(sameResult(image(std::u16string(u"AB\0CD", 5)), image(u"AB")));
    EXPECT_TRUE(sameResult(imageB(std::u16string(u"QUJD\0QUJD", 9)), image(u"ABC")));
    EXPECT_TRUE(sameResult(image(std::u16string(u"\0ABC", 4)), image(u"")));
}

TEST_F(CodeImage, Base64ArgumentsAndTheTextsTheyStandFor) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"QUJD", u"ABC"},
        {u"QUJDR", u"0"},           // not whole groups: the text "0"
        {u"Q", u"0"},
        {u"QUJD\r\n", u"0"},
        {u"QQBC", u"A"},            // a zero byte ends the text
        {u"QUI=", u"AB"},           // so do the pad characters' zero bytes
        {u"QQ==", u"A"},
        {u"QUI\nQUJD", u"AB"},      // a line break is the value 0
        {u"", u""},
        {u"因QUJ", u""},            // GBK bytes of 0x80 and above are the value 0 too
        {u"0vK5q7uk1dXJ6sfrse0=", u"因公护照申请表"},  // the GBK bytes, in base64
    };
    for (const auto& [base64, text] : cases) {
        EXPECT_TRUE(sameResult(imageB(base64), image(text))) << platform::utf16ToUtf8(base64);
    }
}

TEST_F(CodeImage, ChineseTextIsEncodedAsItsGbkBytes) {
    ASSERT_EQ(platform::wideToAnsi(u"因"), "\xD2\xF2") << "the ANSI code page is not 936";
    std::string expected = codeImageResult(maker_, kTitleGbk.c_str());
    EXPECT_TRUE(sameResult(image(u"因公护照申请表"), std::u16string(expected.begin(), expected.end())));
    // The base64 of the UTF-8 bytes is another text.
    EXPECT_FALSE(sameResult(imageB(u"5Zug5YWs5oqk54Wn55Sz6K+36KGo"), image(u"因公护照申请表")));
    // What GBK cannot hold becomes '?', a surrogate pair "??".
    EXPECT_TRUE(sameResult(image(u"x\U0001F600"), image(u"x??")));
}

}  // namespace
