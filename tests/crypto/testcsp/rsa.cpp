// SPDX-License-Identifier: MIT
#include "tests/crypto/testcsp/rsa.h"

#include <cstring>

namespace {

Limbs limbsOf(const unsigned char* littleEndian, size_t bytes) {
    Limbs n((bytes + 3) / 4, 0);
    for (size_t i = 0; i < bytes; ++i) n[i / 4] |= uint32_t(littleEndian[i]) << (8 * (i % 4));
    return n;
}

bool less(const Limbs& a, const Limbs& b) {
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

void subtract(Limbs& a, const Limbs& b) {
    uint64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t d = uint64_t(a[i]) - b[i] - borrow;
        a[i] = uint32_t(d);
        borrow = (d >> 32) & 1;
    }
}

// a * b / 2^(32k) mod n (Montgomery multiplication).
Limbs montgomeryMultiply(const Limbs& a, const Limbs& b, const Limbs& n, uint32_t nInverse) {
    const size_t k = n.size();
    std::vector<uint32_t> t(k + 2, 0);
    for (size_t i = 0; i < k; ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < k; ++j) {
            uint64_t s = uint64_t(t[j]) + uint64_t(a[j]) * b[i] + carry;
            t[j] = uint32_t(s);
            carry = s >> 32;
        }
        uint64_t s = uint64_t(t[k]) + carry;
        t[k] = uint32_t(s);
        t[k + 1] = uint32_t(s >> 32);
        const uint32_t m = t[0] * nInverse;
        carry = (uint64_t(t[0]) + uint64_t(m) * n[0]) >> 32;
        for (size_t j = 1; j < k; ++j) {
            uint64_t s2 = uint64_t(t[j]) + uint64_t(m) * n[j] + carry;
            t[j - 1] = uint32_t(s2);
            carry = s2 >> 32;
        }
        s = uint64_t(t[k]) + carry;
        t[k - 1] = uint32_t(s);
        t[k] = t[k + 1] + uint32_t(s >> 32);
        t[k + 1] = 0;
    }
    Limbs r(t.begin(), t.begin() + long(k));
    if (t[k] || !less(r, n)) subtract(r, n);
    return r;
}

Limbs modularPower(const Limbs& base, const Limbs& exponent, const Limbs& n) {
    uint32_t inverse = 1;  // n[0]^-1 mod 2^32 by Newton's iteration
    for (int i = 0; i < 5; ++i) inverse *= 2 - n[0] * inverse;
    const uint32_t nInverse = 0u - inverse;

    Limbs rSquared(n.size(), 0);  // 2^(64k) mod n, by doubling 1
    rSquared[0] = 1;
    for (size_t i = 0; i < 64 * n.size(); ++i) {
        uint32_t carry = 0;
        for (uint32_t& limb : rSquared) {
            uint32_t next = limb >> 31;
            limb = limb << 1 | carry;
            carry = next;
        }
        if (carry || !less(rSquared, n)) subtract(rSquared, n);
    }
    Limbs one(n.size(), 0);
    one[0] = 1;
    Limbs x = montgomeryMultiply(base, rSquared, n, nInverse);
    Limbs acc = montgomeryMultiply(one, rSquared, n, nInverse);
    for (size_t i = exponent.size() * 32; i-- > 0;) {
        acc = montgomeryMultiply(acc, acc, n, nInverse);
        if ((exponent[i / 32] >> (i % 32)) & 1) acc = montgomeryMultiply(acc, x, n, nInverse);
    }
    return montgomeryMultiply(acc, one, n, nInverse);
}

}  // namespace

bool parsePrivateKeyBlob(const std::vector<unsigned char>& blob, RsaKey& key) {
    if (blob.size() < 20 || blob[0] != 0x07 || std::memcmp(&blob[8], "RSA2", 4) != 0) return false;
    const uint32_t bits = uint32_t(blob[12]) | uint32_t(blob[13]) << 8 | uint32_t(blob[14]) << 16 |
                          uint32_t(blob[15]) << 24;
    const size_t bytes = bits / 8, half = bits / 16;
    const size_t exponentAt = 20 + bytes + 5 * half;
    if (bits % 32 || blob.size() < exponentAt + bytes) return false;
    key.modulus = limbsOf(&blob[20], bytes);
    key.privateExponent = limbsOf(&blob[exponentAt], bytes);
    return true;
}

std::vector<unsigned char> signSha1Digest(const RsaKey& key, const unsigned char* digest) {
    static const unsigned char digestInfo[] = {0x30, 0x21, 0x30, 0x09, 0x06, 0x05, 0x2b, 0x0e,
                                               0x03, 0x02, 0x1a, 0x05, 0x00, 0x04, 0x14};
    const size_t k = key.modulus.size() * 4;
    // EMSA-PKCS1-v1_5, most significant byte first: 00 01 FF..FF 00 DigestInfo.
    std::vector<unsigned char> encoded(k, 0xFF);
    encoded[0] = 0x00;
    encoded[1] = 0x01;
    const size_t tail = sizeof digestInfo + 20;
    encoded[k - tail - 1] = 0x00;
    std::memcpy(&encoded[k - tail], digestInfo, sizeof digestInfo);
    std::memcpy(&encoded[k - 20], digest, 20);

    std::vector<unsigned char> littleEndian(encoded.rbegin(), encoded.rend());
    Limbs s = modularPower(limbsOf(littleEndian.data(), k), key.privateExponent, key.modulus);
    std::vector<unsigned char> signature(k);
    for (size_t i = 0; i < k; ++i) signature[i] = uint8_t(s[i / 4] >> (8 * (i % 4)));
    return signature;
}
