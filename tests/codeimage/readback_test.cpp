// SPDX-License-Identifier: MIT
// The pictures read back by an independent reader (libzxing) as exactly the bytes
// that were encoded.
#include "codeimage/code_image.h"
#include "platform/codepage.h"
#include "tests/codeimage/image_text.h"
#include "tests/support/zxing_reader.h"

#include <gtest/gtest.h>

#include <string>

using namespace codeimage;

namespace {

std::optional<std::vector<uint8_t>> readResult(const std::string& result) {
    if (result.rfind("0,Qk", 0) != 0) return std::nullopt;
    return testsupport::readPdf417Bmp(testsupport::decodeImageText(std::string_view(result).substr(2)));
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Readback, ImageTextsReadBackAsTheirBytes) {
    std::string allBytes;
    for (int i = 1; i < 256; ++i) allBytes += char(i);
    const std::string texts[] = {
        "Hello World",
        "\xD2\xF2\xB9\xAB\xBB\xA4\xD5\xD5\xC9\xEA\xC7\xEB\xB1\xED",
        allBytes,
        std::string(900, '5'),
        "2|eyJraW5kIjoiZ3JvdXBNZW1iZXIifQ==|$",
    };
    CCodeImageMaker maker;
    for (const std::string& text : texts) {
        EXPECT_EQ(readResult(codeImageResult(maker, text.c_str())), bytesOf(text)) << text.size() << " bytes";
    }
}

TEST(Readback, BothMethodsEncodeChineseAsGbk) {
    const std::string gbk = "\xD2\xF2\xB9\xAB\xBB\xA4\xD5\xD5\xC9\xEA\xC7\xEB\xB1\xED";
    CCodeImageMaker maker;
    EXPECT_EQ(readResult(platform::utf16ToUtf8(getCodeImage(maker, u"因公护照申请表"))), bytesOf(gbk));
    EXPECT_EQ(readResult(platform::utf16ToUtf8(getCodeImageB(maker, u"0vK5q7uk1dXJ6sfrse0="))), bytesOf(gbk));
    EXPECT_EQ(readResult(platform::utf16ToUtf8(getCodeImageB(maker, u"QUJDR"))), bytesOf("0"));
}

}  // namespace
