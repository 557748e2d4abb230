// SPDX-License-Identifier: MIT
// Our DES-ECB buffers against OpenSSL's DES.
#include <gtest/gtest.h>
#include <openssl/des.h>

#include <random>
#include <vector>

#include "crypto/des_ecb.h"

namespace {

// OpenSSL's view of the same buffer: padding method 2, then DES-ECB block by block.
std::vector<unsigned char> opensslEncrypt(unsigned char* key, const std::vector<unsigned char>& plain) {
    std::vector<unsigned char> padded(plain);
    padded.push_back(0x80);
    while (padded.size() % 8) padded.push_back(0);
    DES_key_schedule schedule;
    DES_set_key_unchecked(reinterpret_cast<DES_cblock*>(key), &schedule);
    std::vector<unsigned char> out(padded.size());
    for (size_t i = 0; i < padded.size(); i += 8)
        DES_ecb_encrypt(reinterpret_cast<DES_cblock*>(&padded[i]), reinterpret_cast<DES_cblock*>(&out[i]),
                        &schedule, DES_ENCRYPT);
    return out;
}

void checkAgainstOpenssl(std::mt19937& random, size_t len) {
    unsigned char key[8];
    for (unsigned char& b : key) b = uint8_t(random());
    std::vector<unsigned char> plain(len);
    for (unsigned char& b : plain) b = uint8_t(random());
    auto expected = opensslEncrypt(key, plain);

    std::vector<unsigned char> ours(expected.size());
    ASSERT_EQ(crypto::desEcbEncrypt(key, plain.data(), int(len), ours.data()), int(expected.size()));
    ASSERT_EQ(ours, expected) << "length " << len;

    std::vector<unsigned char> back(expected.size());
    int n = crypto::desEcbDecrypt(key, expected.data(), int(expected.size()), back.data());
    ASSERT_EQ(n, int(len));
    back.resize(len);
    ASSERT_EQ(back, plain);
}

TEST(DesOpenssl, EveryLengthUpTo100) {
    std::mt19937 random(46);
    for (size_t len = 0; len <= 100; ++len)
        for (int round = 0; round < 4; ++round) checkAgainstOpenssl(random, len);
}

TEST(DesOpenssl, SeveralMegabytes) {
    std::mt19937 random(3);
    for (size_t len : {size_t(1) << 20, (size_t(3) << 20) + 5}) checkAgainstOpenssl(random, len);
}

}  // namespace
