// SPDX-License-Identifier: MIT
// Encrypt and Decrypt as a host calls them, under a configured key text.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "crypto/des.h"
#include "forms/harlune.h"
#include "tests/crypto/config_file.h"

namespace {

const unsigned char kKey[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};

TEST(CryptExports, EncryptUsesTheFirstEightKeyCharacters) {
    const unsigned char plain[5] = {'h', 'e', 'l', 'l', 'o'};
    unsigned char out[16];
    std::memset(out, 0xEE, sizeof out);
    ASSERT_EQ(Encrypt(plain, 5, out), 8);
    unsigned char block[8] = {'h', 'e', 'l', 'l', 'o', 0x80, 0, 0}, expected[8];
    crypto::desEncryptBlock(block, kKey, expected);
    EXPECT_EQ(0, std::memcmp(out, expected, 8));
    EXPECT_EQ(out[8], 0xEE);

    unsigned char back[8];
    EXPECT_EQ(Decrypt(out, 8, back), 5);
    EXPECT_EQ(0, std::memcmp(back, plain, 5));
}

TEST(CryptExports, RoundTripInPlace) {
    for (int len : {0, 1, 7, 8, 9, 100, 4096}) {
        std::vector<unsigned char> buffer(size_t(len) + 8);
        for (int i = 0; i < len; ++i) buffer[size_t(i)] = uint8_t(i * 13);
        std::vector<unsigned char> plain(buffer.begin(), buffer.begin() + len);
        int n = Encrypt(buffer.data(), len, buffer.data());
        ASSERT_EQ(n, (len / 8 + 1) * 8);
        ASSERT_EQ(Decrypt(buffer.data(), n, buffer.data()), len);
        EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + len), plain);
    }
}

TEST(CryptExports, BadArgumentsFailAndWriteNothing) {
    unsigned char data[16] = {}, out[32];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(Encrypt(data, -1, out), -1);
    EXPECT_EQ(Encrypt(nullptr, 4, out), -1);
    EXPECT_EQ(Encrypt(data, 4, nullptr), -1);
    EXPECT_EQ(Encrypt(data, INT_MAX, out), -1);
    EXPECT_EQ(Encrypt(data, INT_MAX - 7, out), -1);
    EXPECT_EQ(Decrypt(data, -8, out), -1);
    EXPECT_EQ(Decrypt(nullptr, 8, out), -1);
    EXPECT_EQ(Decrypt(data, 8, nullptr), -1);
    for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
    // No data at all is still a call with an answer.
    EXPECT_EQ(Encrypt(nullptr, 0, out), 8);
    EXPECT_EQ(Decrypt(nullptr, 0, out), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(
        new ConfigFileEnvironment("[harlune]\ndesKeyText = 12345678ABCDEFGH\n"));
    return RUN_ALL_TESTS();
}
