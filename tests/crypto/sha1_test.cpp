// SPDX-License-Identifier: MIT
#include "crypto/sha1.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "crypto/sha1_blocks.h"
#include "tests/crypto/hex.h"

using crypto::Sha1Digest;
using testing_hex::toHex;

namespace {

std::string digestOf(const std::string& message, size_t piece) {
    Sha1Digest sha1;
    const auto* p = reinterpret_cast<const unsigned char*>(message.data());
    for (size_t at = 0; at < message.size(); at += piece)
        sha1.update(p + at, unsigned(std::min(piece, message.size() - at)));
    sha1.finalize();
    unsigned char out[20];
    sha1.getDigest(out);
    return toHex(out, 20);
}

// FIPS 180 examples and the empty message.
TEST(Sha1, StandardVectors) {
    EXPECT_EQ(digestOf("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(digestOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 56),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(digestOf(std::string(1000000, 'a'), 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(digestOf("", 1), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Sha1, PiecesGiveTheSameDigest) {
    std::string message;
    for (int i = 0; i < 1000; ++i) message += char(i * 31 + 7);
    const std::string whole = digestOf(message, message.size());
    for (size_t piece : {1, 3, 55, 63, 64, 65, 128, 999}) EXPECT_EQ(digestOf(message, piece), whole) << piece;

    // Zero-length updates change nothing, also with a null pointer.
    Sha1Digest sha1;
    sha1.update(nullptr, 0);
    sha1.update(reinterpret_cast<const unsigned char*>("abc"), 3);
    sha1.update(nullptr, 0);
    sha1.finalize();
    unsigned char out[20];
    sha1.getDigest(out);
    EXPECT_EQ(toHex(out, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Sha1, DigestStaysAfterFinalizeAndResetStartsAgain) {
    Sha1Digest sha1;
    sha1.update(reinterpret_cast<const unsigned char*>("abc"), 3);
    sha1.finalize();
    unsigned char first[20], second[20];
    sha1.getDigest(first);
    sha1.getDigest(second);
    EXPECT_EQ(toHex(first, 20), toHex(second, 20));

    sha1.reset();
    sha1.finalize();
    sha1.getDigest(first);
    EXPECT_EQ(toHex(first, 20), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

// Both compression forms give the same chaining values; the accelerated one is
// checked wherever this CPU has it.
TEST(Sha1, PortableAndAcceleratedBlocksAgree) {
    crypto::Sha1Blocks accelerated = crypto::sha1BlocksAccelerated();
    if (!accelerated) GTEST_SKIP() << "no SHA instructions on this CPU";
    std::mt19937 random(1);
    for (size_t blocks : {1, 2, 7, 64}) {
        std::vector<unsigned char> data(blocks * 64);
        for (unsigned char& b : data) b = uint8_t(random());
        uint32_t a[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
        uint32_t b[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
        uint32_t scratch[16];
        crypto::sha1BlocksPortable(a, scratch, data.data(), blocks);
        accelerated(b, data.data(), blocks);
        EXPECT_EQ(std::vector<uint32_t>(a, a + 5), std::vector<uint32_t>(b, b + 5)) << blocks;
    }
}

}  // namespace
