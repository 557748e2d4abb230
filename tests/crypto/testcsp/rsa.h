// SPDX-License-Identifier: MIT
// Just enough RSA for the test provider: PKCS#1 v1.5 signatures of SHA-1 digests.
#pragma once

#include <cstdint>
#include <vector>

using Limbs = std::vector<uint32_t>;  // least significant limb first

struct RsaKey {
    Limbs modulus;
    Limbs privateExponent;
};

// A CryptoAPI PRIVATEKEYBLOB (BLOBHEADER, RSAPUBKEY "RSA2", then the numbers).
bool parsePrivateKeyBlob(const std::vector<unsigned char>& blob, RsaKey& key);

// The signature, least significant byte first, of a 20-byte SHA-1 digest.
std::vector<unsigned char> signSha1Digest(const RsaKey& key, const unsigned char* digest);
