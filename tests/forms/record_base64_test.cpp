// SPDX-License-Identifier: MIT
#include "forms/base64_decoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "tests/forms/record_test_support.h"

namespace {

using forms::base64Decode;
using forms::base64DecodedSize;

// Decodes into a buffer of base64DecodedSize + 8 sentinel bytes and checks that
// nothing behind the reported count was written.
std::string decode(const std::string& text) {
    const int length = int(text.size());
    const size_t room = size_t(base64DecodedSize(length));
    std::vector<unsigned char> out(room + 8, 0xA5);
    const int written = base64Decode(text.data(), length, out.data());
    EXPECT_GE(written, 0);
    EXPECT_LE(size_t(written), room) << "for \"" << text << "\"";
    for (size_t i = size_t(written); i < out.size(); ++i) {
        EXPECT_EQ(out[i], 0xA5) << "byte " << i << " written behind the count for \"" << text << "\"";
    }
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(written));
}

TEST(Base64Decode, PublishedVectors) {
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"Zg==", "f"},         {"Zm8=", "fo"},       {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"}, {"Zm9vYmE=", "fooba"}, {"Zm9vYmFy", "foobar"},
    };
    for (const auto& [text, bytes] : vectors) EXPECT_EQ(decode(text), bytes) << text;
}

TEST(Base64Decode, IncompleteLastGroup) {
    // Four alphabet characters give 3 bytes, three give 2, two give 1, one gives nothing.
    EXPECT_EQ(decode("QUJD"), "ABC");
    EXPECT_EQ(decode("QUI"), "AB");
    EXPECT_EQ(decode("QQ"), "A");
    EXPECT_EQ(decode("Q"), "");
    EXPECT_EQ(decode("QUJDQ"), "ABC");
    // The leftover bits are taken from the top: "//8" is 18 one bits, "//" twelve.
    EXPECT_EQ(decode("//8"), "\xFF\xFF");
    EXPECT_EQ(decode("//"), "\xFF");
}

TEST(Base64Decode, SkipsEverythingOutsideTheAlphabet) {
    const std::string high = "\x80\xB0\xFF";
    EXPECT_EQ(decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(decode(" Zm 9v\tYm|Fy= ="), "foobar");
    EXPECT_EQ(decode("Zm" + high + "9vYmFy"), "foobar");
    EXPECT_EQ(decode("=Zg"), "f");   // "=" is skipped wherever it stands
    EXPECT_EQ(decode("Zg==Zg=="), "\x66\x06\x60");  // so padding inside joins the groups
    EXPECT_EQ(decode("-_.$#,"), "");
}

TEST(Base64Decode, NothingToDecode) {
    unsigned char out[4] = {7, 7, 7, 7};
    EXPECT_EQ(base64Decode(nullptr, 4, out), 0);
    EXPECT_EQ(base64Decode("Zm9v", 4, nullptr), 0);
    EXPECT_EQ(base64Decode("Zm9v", 0, out), 0);
    EXPECT_EQ(base64Decode("Zm9v", -4, out), 0);
    EXPECT_EQ(out[0], 7);
    // length counts bytes: a zero byte in the text is skipped like any non-alphabet byte.
    EXPECT_EQ(base64Decode("Zm\0" "9v", 5, out), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "foo");
}

TEST(Base64Decode, RoundTripsEveryByteInLines) {
    std::mt19937 random(20240506);
    for (size_t size : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(255), size_t(256), size_t(4099)}) {
        std::string bytes(size, '\0');
        for (char& b : bytes) b = char(random());
        if (size == 256) for (size_t i = 0; i < size; ++i) bytes[i] = char(i);
        EXPECT_EQ(decode(recordtest::base64(bytes)), bytes) << size;
        EXPECT_EQ(decode(recordtest::base64(bytes, 76)), bytes) << size;
    }
}

TEST(Base64DecodedSize, IsTheUpperBound) {
    const std::pair<int, int> sizes[] = {
        {0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 6}, {8, 6}, {9, 9},
        {-1, 0}, {INT_MAX, (INT_MAX / 4 + 1) * 3},
    };
    for (const auto& [length, size] : sizes) EXPECT_EQ(base64DecodedSize(length), size) << length;
}

}  // namespace
