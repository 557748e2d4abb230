// SPDX-License-Identifier: MIT
// The SHA-1 message digest (FIPS 180-1), fed in pieces.
#pragma once

#include <cstdint>

namespace crypto {

class Sha1Digest {
public:
    Sha1Digest() { reset(); }

    void reset();
    void update(const unsigned char* data, unsigned int count);
    // Pads, stores the digest and wipes the working state: `reset` before reuse.
    void finalize();
    void getDigest(unsigned char* out) const;

private:
    void wipe();

    uint32_t state_[5];
    uint32_t countLow_;   // message length in bits, low half
    uint32_t countHigh_;  // and high half
    unsigned char buffer_[64];
    unsigned char digest_[20];
    uint32_t scratch_[16];
};

}  // namespace crypto
