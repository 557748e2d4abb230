// SPDX-License-Identifier: MIT
#include "crypto/des.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "crypto/des_ecb.h"
#include "tests/crypto/hex.h"

using namespace crypto;
using testing_hex::fromHex;
using testing_hex::toHex;

namespace {

struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published DES vectors: the worked examples of the literature and entries of the
// NBS/NIST validation tables (variable plaintext, variable key, S-box tests).
const KnownAnswer kKnownAnswers[] = {
    {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0e329232ea6d0d73", "8787878787878787", "0000000000000000"},
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
    {"0101010101010101", "4000000000000000", "dd7f121ca5015619"},
    {"0101010101010101", "0000000000000001", "166b40b44aba4bd6"},
    {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
    {"4001010101010101", "0000000000000000", "0eec1487dd8c26d5"},
    {"7ca110454a1a6e57", "01a1d6d039776742", "690f5b0d9a26939b"},
    {"0131d9619dc1376e", "5cd54ca83def57da", "7a389d10354bd271"},
};

TEST(Des, KnownAnswers) {
    for (const KnownAnswer& v : kKnownAnswers) {
        SCOPED_TRACE(v.key);
        auto key = fromHex(v.key), plain = fromHex(v.plain);
        unsigned char out[8];
        desEncryptBlock(plain.data(), key.data(), out);
        EXPECT_EQ(toHex(out, 8), v.cipher);
        desDecryptBlock(fromHex(v.cipher).data(), key.data(), out);
        EXPECT_EQ(toHex(out, 8), v.plain);
    }
}

TEST(Des, ParityBitsTakeNoPart) {
    auto key = fromHex("0123456789abcdef"), plain = fromHex("4e6f772069732074");
    for (unsigned char& b : key) b ^= 1;
    unsigned char out[8];
    desEncryptBlock(plain.data(), key.data(), out);
    EXPECT_EQ(toHex(out, 8), "3fa40e8a984d4815");
}

TEST(Des, ScheduleFormMatchesKeyForm) {
    auto key = fromHex("133457799bbcdff1");
    DesKeySchedule schedule;
    desKeySchedule(key.data(), &schedule);
    unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8}, expected[8];
    desEncryptBlock(block, key.data(), expected);
    desEncryptBlock(schedule, block, block);  // in place
    EXPECT_EQ(toHex(block, 8), toHex(expected, 8));
    desDecryptBlock(schedule, block, block);
    EXPECT_EQ(toHex(block, 8), "0102030405060708");
}

const unsigned char kKey[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};

std::vector<unsigned char> encrypt(const std::vector<unsigned char>& plain) {
    std::vector<unsigned char> out(plain.size() + 16, 0xEE);
    int n = desEcbEncrypt(kKey, plain.data(), int(plain.size()), out.data());
    EXPECT_EQ(n, desEcbEncryptedLength(int(plain.size())));
    for (size_t i = size_t(n); i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "written past the result at " << i;
    out.resize(size_t(n));
    return out;
}

TEST(DesEcb, PaddingIsAlwaysAddedAsOneMarkerAndZeros) {
    const std::vector<unsigned char> empty;
    auto paddingBlock = encrypt(empty);
    ASSERT_EQ(paddingBlock.size(), 8u);
    unsigned char marker[8] = {0x80, 0, 0, 0, 0, 0, 0, 0}, expected[8];
    desEncryptBlock(marker, kKey, expected);
    EXPECT_EQ(toHex(paddingBlock), toHex(expected, 8));

    struct { size_t len; size_t out; } sizes[] = {{5, 8}, {7, 8}, {8, 16}, {13, 16}, {16, 24}};
    for (auto s : sizes) EXPECT_EQ(encrypt(std::vector<unsigned char>(s.len, 'x')).size(), s.out) << s.len;

    // Whole blocks gain a whole padding block, the same bytes as the result for 0 bytes.
    auto eight = encrypt(std::vector<unsigned char>(8, 'x'));
    EXPECT_EQ(toHex(eight.data() + 8, 8), toHex(paddingBlock));

    // 5 bytes: the one block holds the data, 0x80 and two zeros.
    unsigned char five[8] = {'a', 'b', 'c', 'd', 'e', 0x80, 0, 0};
    desEncryptBlock(five, kKey, expected);
    EXPECT_EQ(toHex(encrypt({'a', 'b', 'c', 'd', 'e'})), toHex(expected, 8));
}

TEST(DesEcb, EqualBlocksGiveEqualCiphertext) {
    std::vector<unsigned char> plain;
    for (int i = 0; i < 3; ++i) plain.insert(plain.end(), {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
    auto c = encrypt(plain);
    EXPECT_EQ(toHex(c.data(), 8), toHex(c.data() + 8, 8));
    EXPECT_EQ(toHex(c.data(), 8), toHex(c.data() + 16, 8));
}

TEST(DesEcb, RoundTripForEveryLengthKeepsMarkerBytes) {
    for (int len = 0; len <= 40; ++len) {
        std::vector<unsigned char> plain(static_cast<size_t>(len));
        for (int i = 0; i < len; ++i) plain[size_t(i)] = i % 3 == 0 ? 0x80 : uint8_t(i * 7);
        auto c = encrypt(plain);
        std::vector<unsigned char> back(c.size(), 0xEE);
        int n = desEcbDecrypt(kKey, c.data(), int(c.size()), back.data());
        ASSERT_EQ(n, len);
        EXPECT_EQ(std::vector<unsigned char>(back.begin(), back.begin() + n), plain);
        for (size_t i = size_t(n); i < back.size(); ++i) ASSERT_EQ(back[i], 0xEE) << len;
    }
}

TEST(DesEcb, WorksInPlace) {
    std::vector<unsigned char> buffer(32, 0);
    std::memcpy(buffer.data(), "in place, twenty", 16);
    auto expected = encrypt(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 16));
    ASSERT_EQ(desEcbEncrypt(kKey, buffer.data(), 16, buffer.data()), 24);
    EXPECT_EQ(toHex(buffer.data(), 24), toHex(expected));
    ASSERT_EQ(desEcbDecrypt(kKey, buffer.data(), 24, buffer.data()), 16);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), 16), "in place, twenty");
}

TEST(DesEcb, DecryptUsesWholeBlocksAndTheLastMarker) {
    auto c = encrypt({'h', 'i'});
    c.insert(c.end(), {0x80, 0x80, 0x80, 0x80});  // a partial block is ignored
    unsigned char out[16];
    EXPECT_EQ(desEcbDecrypt(kKey, c.data(), 12, out), 2);
    EXPECT_EQ(out[0], 'h');

    // Decrypted bytes without any 0x80: 0, nothing written. Below 8 bytes always so.
    unsigned char plain[8] = {1, 2, 3, 4, 5, 6, 7, 8}, cipher[8];
    desEncryptBlock(plain, kKey, cipher);
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(desEcbDecrypt(kKey, cipher, 8, out), 0);
    EXPECT_EQ(desEcbDecrypt(kKey, cipher, 7, out), 0);
    EXPECT_EQ(desEcbDecrypt(kKey, cipher, 0, out), 0);
    EXPECT_EQ(out[0], 0xEE);

    // A marker at position 0 is a plain length of 0.
    unsigned char markerFirst[8] = {0x80, 1, 1, 1, 1, 1, 1, 1};
    desEncryptBlock(markerFirst, kKey, cipher);
    EXPECT_EQ(desEcbDecrypt(kKey, cipher, 8, out), 0);
    EXPECT_EQ(out[0], 0xEE);

    // Bytes after the last marker are not checked.
    unsigned char loose[8] = {'o', 'k', 0x80, 9, 9, 9, 9, 9};
    desEncryptBlock(loose, kKey, cipher);
    EXPECT_EQ(desEcbDecrypt(kKey, cipher, 8, out), 2);
}

}  // namespace
