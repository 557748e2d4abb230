// SPDX-License-Identifier: MIT
// Our SHA-1 against OpenSSL's on random messages fed in random pieces.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

#include "crypto/sha1.h"

namespace {

TEST(Sha1Openssl, RandomLengthsInRandomPieces) {
    std::mt19937 random(180);
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> message(random() % (round < 250 ? 300 : 200000));
        for (unsigned char& b : message) b = uint8_t(random());

        unsigned char expected[20];
        unsigned int expectedLength = 0;
        ASSERT_TRUE(EVP_Digest(message.data(), message.size(), expected, &expectedLength, EVP_sha1(), nullptr));

        crypto::Sha1Digest sha1;
        for (size_t at = 0; at < message.size();) {
            size_t piece = std::min(message.size() - at, size_t(random() % 150));
            sha1.update(message.data() + at, unsigned(piece));
            at += piece;
        }
        sha1.finalize();
        unsigned char ours[20];
        sha1.getDigest(ours);
        ASSERT_EQ(std::vector<unsigned char>(ours, ours + 20), std::vector<unsigned char>(expected, expected + 20))
            << "length " << message.size();
    }
}

}  // namespace
