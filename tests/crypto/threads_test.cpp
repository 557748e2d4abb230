// SPDX-License-Identifier: MIT
// Encrypt, Decrypt and Sha1Digest from many threads at once, from the first call on
// (when the settings are read): each thread gets its own right answer.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "crypto/sha1.h"
#include "forms/harlune.h"
#include "tests/crypto/config_file.h"
#include "tests/crypto/hex.h"

namespace {

TEST(CryptoThreads, ExportsAndDigestsRunConcurrently) {
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::string> digests(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                std::vector<unsigned char> plain(size_t(100 + t * 7 + round), uint8_t(t));
                std::vector<unsigned char> cipher(plain.size() + 8), back(cipher.size());
                int n = Encrypt(plain.data(), int(plain.size()), cipher.data());
                if (n != int(plain.size() / 8 + 1) * 8 || Decrypt(cipher.data(), n, back.data()) != int(plain.size()) ||
                    !std::equal(plain.begin(), plain.end(), back.begin()))
                    ++failures[size_t(t)];
            }
            crypto::Sha1Digest sha1;
            std::vector<unsigned char> message(100000, 'a');
            sha1.update(message.data(), unsigned(message.size()));
            sha1.finalize();
            unsigned char d[20];
            sha1.getDigest(d);
            digests[size_t(t)] = testing_hex::toHex(d, 20);
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[size_t(t)], 0) << "thread " << t;
        EXPECT_EQ(digests[size_t(t)], digests[0]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ConfigFileEnvironment("[harlune]\ndesKeyText=8765432187654321\n"));
    return RUN_ALL_TESTS();
}
