// SPDX-License-Identifier: MIT
#include "codeimage/base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace codeimage;

namespace {

std::string encode(const std::string& bytes) {
    // Guard bytes show a write beyond the stated length.
    std::string out(4 * ((bytes.size() + 2) / 3) + 4, '#');
    int length = -1;
    EXPECT_EQ(encodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), out.data(),
                           &length),
              0);
    EXPECT_EQ(out.substr(out.size() - 4), "####");
    EXPECT_EQ(length, int(out.size()) - 4);
    return out.substr(0, size_t(length));
}

struct Decoded {
    int result;
    std::string bytes;  // what the result says was written: its count, or the "0" of -1
};

Decoded decode(const std::string& text) {
    std::string out(text.size() + 4, '#');
    int result = decodeBase64Groups(reinterpret_cast<unsigned char*>(out.data()), text.data(), int(text.size()));
    size_t written = result == -1 ? 1 : size_t(std::max(result, 0));
    EXPECT_EQ(out.find_first_not_of('#', written), std::string::npos) << "wrote beyond its result: " << text;
    return {result, out.substr(0, written)};
}

TEST(Base64, EncodesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"BM", "Qk0="},
    };
    for (const auto& [bytes, text] : vectors) EXPECT_EQ(encode(bytes), text) << bytes;
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 255; ++i) bytes += char(255 - i);
    std::string text = encode(bytes);
    EXPECT_EQ(text.find('='), std::string::npos);
    Decoded back = decode(text);
    EXPECT_EQ(back.result, 255);
    EXPECT_EQ(back.bytes, bytes);
}

TEST(Base64, DecodesWholeGroupsReadingStrangersAsZero) {
    struct Case {
        std::string text;
        int result;
        std::string bytes;
    };
    const Case cases[] = {
        {"QUJD", 3, "ABC"},
        {"QQ==", 3, std::string("A\0\0", 3)},
        {"QUI=", 3, std::string("AB\0", 3)},
        {"", 0, ""},
        {"QUJDR", -1, "0"},
        {"Q", -1, "0"},
        {"QUJD\r\n", -1, "0"},
        {"QUI\nQUJD", 6, std::string("AB\0ABC", 6)},
        // Bytes of 0x80 and above (a GBK character) and a space count as 0 as well.
        {"\xD2\xF2" "AB", 3, std::string("\0\0\x01", 3)},
        {"Q B=", 3, std::string("@\x00\x40", 3)},
        {"////", 3, "\xFF\xFF\xFF"},
    };
    for (const Case& c : cases) {
        Decoded got = decode(c.text);
        EXPECT_EQ(got.result, c.result) << c.text;
        EXPECT_EQ(got.bytes, c.bytes) << c.text;
    }
}

TEST(Base64, ValuesOfTheAlphabetAndOfEverythingElse) {
    const std::pair<char, int> values[] = {
        {'A', 0},  {'Z', 25}, {'a', 26}, {'z', 51}, {'0', 52}, {'9', 61},   {'+', 62},   {'/', 63},
        {'=', 0},  {' ', 0},  {'-', 0},  {'_', 0},  {'\n', 0}, {'\0', 0}, {'\x80', 0}, {'\xFF', 0},
    };
    for (const auto& [c, value] : values) EXPECT_EQ(base64Value(c), value) << int(c);
}

}  // namespace
