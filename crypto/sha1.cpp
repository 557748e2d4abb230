// SPDX-License-Identifier: MIT
#include "crypto/sha1.h"

#include <cstring>

#include "crypto/sha1_blocks.h"

namespace crypto {
namespace {

constexpr uint32_t H0[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr uint32_t K[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void compress(uint32_t state[5], uint32_t scratch[16], const unsigned char* blocks, size_t count) {
    static const Sha1Blocks accelerated = sha1BlocksAccelerated();
    if (accelerated)
        accelerated(state, blocks, count);
    else
        sha1BlocksPortable(state, scratch, blocks, count);
}

}  // namespace

void sha1BlocksPortable(uint32_t state[5], uint32_t w[16], const unsigned char* p, size_t count) {
    for (; count > 0; --count, p += 64) {
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        for (int t = 0; t < 80; ++t) {
            uint32_t word;
            if (t < 16) {
                word = uint32_t(p[4 * t]) << 24 | uint32_t(p[4 * t + 1]) << 16 |
                       uint32_t(p[4 * t + 2]) << 8 | p[4 * t + 3];
            } else {
                word = rotl(w[(t - 3) & 15] ^ w[(t - 8) & 15] ^ w[(t - 14) & 15] ^ w[t & 15], 1);
            }
            w[t & 15] = word;
            uint32_t f;
            if (t < 20)
                f = (b & c) | (~b & d);
            else if (t < 40 || t >= 60)
                f = b ^ c ^ d;
            else
                f = (b & c) | (b & d) | (c & d);
            uint32_t temp = rotl(a, 5) + f + e + word + K[t / 20];
            e = d;
            d = c;
            c = rotl(b, 30);
            b = a;
            a = temp;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
}

void Sha1Digest::reset() {
    std::memcpy(state_, H0, sizeof state_);
    countLow_ = 0;
    countHigh_ = 0;
}

void Sha1Digest::update(const unsigned char* data, unsigned int count) {
    if (count == 0) return;
    unsigned int used = (countLow_ >> 3) & 63;
    uint32_t low = countLow_ + (count << 3);
    if (low < countLow_) ++countHigh_;
    countLow_ = low;
    countHigh_ += count >> 29;

    unsigned int i = 0;
    if (used + count >= 64) {
        if (used > 0) {
            i = 64 - used;
            std::memcpy(buffer_ + used, data, i);
            compress(state_, scratch_, buffer_, 1);
            used = 0;
        }
        unsigned int whole = (count - i) / 64;
        compress(state_, scratch_, data + i, whole);
        i += whole * 64;
    }
    std::memcpy(buffer_ + used, data + i, count - i);
}

void Sha1Digest::finalize() {
    const uint32_t high = countHigh_, low = countLow_;
    unsigned int used = (low >> 3) & 63;
    buffer_[used++] = 0x80;
    if (used > 56) {
        std::memset(buffer_ + used, 0, 64 - used);
        compress(state_, scratch_, buffer_, 1);
        used = 0;
    }
    std::memset(buffer_ + used, 0, 56 - used);
    for (int i = 0; i < 4; ++i) {
        buffer_[56 + i] = uint8_t(high >> (24 - 8 * i));
        buffer_[60 + i] = uint8_t(low >> (24 - 8 * i));
    }
    compress(state_, scratch_, buffer_, 1);
    for (int i = 0; i < 20; ++i) digest_[i] = uint8_t(state_[i / 4] >> (24 - 8 * (i % 4)));
    wipe();
}

void Sha1Digest::getDigest(unsigned char* out) const { std::memcpy(out, digest_, sizeof digest_); }

// Leaves nothing of the message behind: the transformation over the zeroed block
// overwrites the message schedule too.
void Sha1Digest::wipe() {
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(state_, 0, sizeof state_);
    countLow_ = 0;
    countHigh_ = 0;
    uint32_t discarded[5] = {};
    sha1BlocksPortable(discarded, scratch_, buffer_, 1);
}

}  // namespace crypto
