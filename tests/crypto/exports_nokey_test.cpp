// SPDX-License-Identifier: MIT
// Encrypt and Decrypt without a valid key text: -1, nothing written, no built-in key.
#include <gtest/gtest.h>

#include "forms/harlune.h"
#include "tests/crypto/config_file.h"

namespace {

TEST(CryptExportsWithoutKey, FailAndWriteNothing) {
    unsigned char data[16] = {1, 2, 3, 0x80}, out[32];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(Encrypt(data, 5, out), -1);
    EXPECT_EQ(Encrypt(data, 0, out), -1);
    EXPECT_EQ(Decrypt(data, 16, out), -1);
    for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Fifteen characters: one short.
    ::testing::AddGlobalTestEnvironment(new ConfigFileEnvironment("[harlune]\ndesKeyText=123456789012345\n"));
    return RUN_ALL_TESTS();
}
