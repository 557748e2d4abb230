// SPDX-License-Identifier: MIT
#include "crypto/des.h"

namespace crypto {
namespace {

// Tables of FIPS 46-3; bit 1 is the most significant bit.
constexpr uint8_t IP[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t IP_INVERSE[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

constexpr uint8_t E[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr uint8_t P[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// S1 to S8, each four rows of 16 columns.
constexpr uint8_t S[8][64] = {
    {14, 4,  13, 1,  2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0,  7,
     0,  15, 7,  4,  14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3,  8,
     4,  1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5,  0,
     15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7,  2,  13, 12, 0,  5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0,  1,  10, 6,  9,  11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8,  12, 6,  9,  3,  2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3,  4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2,  8,  5,  11, 12, 4,  15,
     13, 8,  11, 5,  6,  15, 0,  3,  4,  7,  2,  12, 1,  10, 14, 9,
     10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14, 5,  2,  8,  4,
     3,  15, 0,  6,  10, 1,  13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0,  14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9,  8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3,  0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7,  12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,
     13, 0,  11, 7,  4,  9,  1,  10, 14, 3,  5,  12, 2,  15, 8,  6,
     1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,  0,  5,  9,  2,
     6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8,  10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

constexpr uint8_t PC1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t PC2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr uint8_t LEFT_SHIFTS[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Picks bits of `in` (inWidth bits wide) by a table of the standard.
constexpr uint64_t permute(uint64_t in, int inWidth, const uint8_t* table, int outWidth) {
    uint64_t out = 0;
    for (int i = 0; i < outWidth; ++i) out = (out << 1) | ((in >> (inWidth - table[i])) & 1);
    return out;
}

constexpr uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
constexpr uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The S-boxes followed by P, one table per box, indexed by the box's 6 input bits.
struct SpTables {
    uint32_t box[8][64];
};

constexpr SpTables makeSpTables() {
    SpTables sp{};
    for (int b = 0; b < 8; ++b) {
        for (int x = 0; x < 64; ++x) {
            int row = ((x >> 4) & 2) | (x & 1);
            int column = (x >> 1) & 15;
            uint32_t s = uint32_t(S[b][row * 16 + column]) << (28 - 4 * b);
            sp.box[b][x] = uint32_t(permute(s, 32, P, 32));
        }
    }
    return sp;
}

constexpr SpTables SP = makeSpTables();

// E gives box i the six bits 4i .. 4i+5 of R (cyclically), so rotating R puts four
// boxes' inputs at once into the low six bits of its bytes.
constexpr bool expansionIsRegular() {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 6; ++j)
            if (E[6 * i + j] != (4 * i + j + 31) % 32 + 1) return false;
    return true;
}
static_assert(expansionIsRegular(), "the round function relies on the shape of E");

constexpr void swapBits(uint32_t& a, uint32_t& b, int shift, uint32_t mask) {
    uint32_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

// IP and its inverse as five exchanges of bit groups between the halves.
constexpr void initialPermutation(uint32_t& l, uint32_t& r) {
    swapBits(l, r, 4, 0x0f0f0f0f);
    swapBits(l, r, 16, 0x0000ffff);
    swapBits(r, l, 2, 0x33333333);
    swapBits(r, l, 8, 0x00ff00ff);
    swapBits(l, r, 1, 0x55555555);
}

constexpr void inverseInitialPermutation(uint32_t& l, uint32_t& r) {
    swapBits(l, r, 1, 0x55555555);
    swapBits(r, l, 8, 0x00ff00ff);
    swapBits(r, l, 2, 0x33333333);
    swapBits(l, r, 16, 0x0000ffff);
    swapBits(l, r, 4, 0x0f0f0f0f);
}

template <typename Exchange>
constexpr bool exchangesMatch(const uint8_t* table, Exchange exchange) {
    for (int bit = 1; bit <= 64; ++bit) {
        uint64_t in = uint64_t(1) << (64 - bit);
        uint32_t l = uint32_t(in >> 32), r = uint32_t(in);
        exchange(l, r);
        if (((uint64_t(l) << 32) | r) != permute(in, 64, table, 64)) return false;
    }
    return true;
}
static_assert(exchangesMatch(IP, [](uint32_t& l, uint32_t& r) { initialPermutation(l, r); }));
static_assert(exchangesMatch(IP_INVERSE, [](uint32_t& l, uint32_t& r) { inverseInitialPermutation(l, r); }));

inline uint32_t feistel(uint32_t r, uint32_t even, uint32_t odd) {
    uint32_t a = rotr(r, 3) ^ even;  // inputs of S1, S3, S5, S7
    uint32_t b = rotl(r, 1) ^ odd;   // inputs of S2, S4, S6, S8
    return SP.box[0][(a >> 24) & 63] ^ SP.box[2][(a >> 16) & 63] ^ SP.box[4][(a >> 8) & 63] ^
           SP.box[6][a & 63] ^ SP.box[1][(b >> 24) & 63] ^ SP.box[3][(b >> 16) & 63] ^
           SP.box[5][(b >> 8) & 63] ^ SP.box[7][b & 63];
}

inline uint32_t load32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline void store32(unsigned char* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// N independent blocks, their rounds interleaved so that the processor overlaps them.
template <bool decrypt, int N>
void crypt(const DesKeySchedule& ks, const unsigned char* in, unsigned char* out) {
    uint32_t l[N], r[N];
    for (int b = 0; b < N; ++b) {
        l[b] = load32(in + 8 * b);
        r[b] = load32(in + 8 * b + 4);
        initialPermutation(l[b], r[b]);
    }
    for (int i = 0; i < 16; i += 2) {
        int k = decrypt ? 15 - i : i;
        int k2 = decrypt ? k - 1 : k + 1;
        for (int b = 0; b < N; ++b) l[b] ^= feistel(r[b], ks.even[k], ks.odd[k]);
        for (int b = 0; b < N; ++b) r[b] ^= feistel(l[b], ks.even[k2], ks.odd[k2]);
    }
    // The last round does not exchange the halves: the output is R16 L16.
    for (int b = 0; b < N; ++b) {
        inverseInitialPermutation(r[b], l[b]);
        store32(out + 8 * b, r[b]);
        store32(out + 8 * b + 4, l[b]);
    }
}

template <bool decrypt>
void cryptBlocks(const DesKeySchedule& ks, const unsigned char* in, unsigned char* out, size_t count) {
    for (; count >= 2; count -= 2, in += 16, out += 16) crypt<decrypt, 2>(ks, in, out);
    if (count) crypt<decrypt, 1>(ks, in, out);
}

}  // namespace

void desKeySchedule(const unsigned char* key, DesKeySchedule* schedule) {
    uint64_t k = uint64_t(load32(key)) << 32 | load32(key + 4);
    uint64_t cd = permute(k, 64, PC1, 56);
    uint32_t c = uint32_t(cd >> 28), d = uint32_t(cd & 0x0fffffff);
    for (int n = 0; n < 16; ++n) {
        for (int s = 0; s < LEFT_SHIFTS[n]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0fffffff;
            d = ((d << 1) | (d >> 27)) & 0x0fffffff;
        }
        uint64_t roundKey = permute(uint64_t(c) << 28 | d, 56, PC2, 48);
        uint32_t even = 0, odd = 0;
        for (int box = 0; box < 8; ++box) {
            uint32_t group = uint32_t(roundKey >> (42 - 6 * box)) & 63;
            if (box % 2 == 0)
                even |= group << (24 - 4 * box);
            else
                odd |= group << (24 - 4 * (box - 1));
        }
        schedule->even[n] = even;
        schedule->odd[n] = odd;
    }
}

void desEncryptBlock(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out) {
    crypt<false, 1>(schedule, in, out);
}

void desDecryptBlock(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out) {
    crypt<true, 1>(schedule, in, out);
}

void desEncryptBlocks(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out,
                      size_t count) {
    cryptBlocks<false>(schedule, in, out, count);
}

void desDecryptBlocks(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out,
                      size_t count) {
    cryptBlocks<true>(schedule, in, out, count);
}

void desEncryptBlock(const unsigned char* in, const unsigned char* key, unsigned char* out) {
    DesKeySchedule schedule;
    desKeySchedule(key, &schedule);
    crypt<false, 1>(schedule, in, out);
}

void desDecryptBlock(const unsigned char* in, const unsigned char* key, unsigned char* out) {
    DesKeySchedule schedule;
    desKeySchedule(key, &schedule);
    crypt<true, 1>(schedule, in, out);
}

}  // namespace crypto
