// SPDX-License-Identifier: MIT
// Signing a caller's data with the signature key of a USB key: the SHA-1 digest of
// the data, signed by the key's provider, followed by the serial number of the key's
// certificate.
#pragma once

#include <memory>
#include <string>

#include "crypto/certificate.h"

namespace crypto {

constexpr int SIGN_ACQUIRE_FAILED = -101;
constexpr int SIGN_KEY_FAILED = -102;
constexpr int SIGN_CREATE_HASH_FAILED = -103;
constexpr int SIGN_SET_HASH_FAILED = -104;
constexpr int SIGN_SIGN_FAILED = -105;

constexpr int SERIAL_ACQUIRE_FAILED = -8801;
constexpr int SERIAL_KEY_FAILED = -8802;
constexpr int SERIAL_CERTIFICATE_FAILED = -8803;
constexpr int SERIAL_RELEASE_FAILED = -8804;

constexpr unsigned SIGNATURE_CAPACITY = 129;  // an RSA key of up to 1024 bits
constexpr unsigned CERTIFICATE_CAPACITY = 2048;
constexpr int SIGN_OUTPUT_CAPACITY = 179;     // signature and serial number

// A context acquired on a provider's default key container. Each step answers
// whether it succeeded; the destructor gives back whatever the context still holds.
class ProviderContext {
public:
    virtual ~ProviderContext() = default;
    virtual bool getSignatureKey() = 0;
    virtual bool createSha1Hash() = 0;
    // The hash object takes the 20-byte digest in place of hashing data itself.
    virtual bool setHashValue(const unsigned char* digest) = 0;
    // `*length`: in, the capacity of `signature`; out, the bytes written. The
    // signature comes least significant byte first.
    virtual bool signHash(unsigned char* signature, unsigned* length) = 0;
    // The DER certificate of the signature key; `*length` as for signHash.
    virtual bool getCertificate(unsigned char* certificate, unsigned* length) = 0;
    virtual bool release() = 0;
};

class SignatureProvider {
public:
    virtual ~SignatureProvider() = default;
    // Null when no context can be had on the named provider.
    virtual std::unique_ptr<ProviderContext> acquireContext(const std::string& providerName) = 0;
};

// The serial number's content bytes of the signature key's certificate, read through
// a context of its own, into `out` (room for SERIAL_CAPACITY bytes). Returns their
// number or a negative code (SERIAL_*).
int readCertificateSerial(SignatureProvider& provider, const std::string& providerName,
                          unsigned char* out);

// Signs the SHA-1 digest of `count` bytes (count >= 0) and writes the signature and
// then the certificate's serial number to `dst` (room for SIGN_OUTPUT_CAPACITY bytes).
// Returns the number of bytes written, or a negative code (SIGN_*, SERIAL_*) and
// writes nothing.
int signData(SignatureProvider& provider, const std::string& providerName,
             const unsigned char* data, int count, unsigned char* dst);

}  // namespace crypto
