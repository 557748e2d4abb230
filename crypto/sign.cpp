// SPDX-License-Identifier: MIT
#include "crypto/sign.h"

#include <cstring>

#include "crypto/certificate.h"
#include "crypto/sha1.h"

namespace crypto {

int readCertificateSerial(SignatureProvider& provider, const std::string& providerName,
                          unsigned char* out) {
    unsigned char certificate[CERTIFICATE_CAPACITY] = {};
    unsigned length = CERTIFICATE_CAPACITY;
    {
        std::unique_ptr<ProviderContext> context = provider.acquireContext(providerName);
        if (!context) return SERIAL_ACQUIRE_FAILED;
        if (!context->getSignatureKey()) return SERIAL_KEY_FAILED;
        if (!context->getCertificate(certificate, &length) || length > CERTIFICATE_CAPACITY)
            return SERIAL_CERTIFICATE_FAILED;
        if (!context->release()) return SERIAL_RELEASE_FAILED;
    }
    return extractCertificateSerial(certificate, int(length), out);
}

namespace {

int signDigest(SignatureProvider& provider, const std::string& providerName,
               const unsigned char* digest, unsigned char* dst) {
    std::unique_ptr<ProviderContext> context = provider.acquireContext(providerName);
    if (!context) return SIGN_ACQUIRE_FAILED;
    if (!context->getSignatureKey()) return SIGN_KEY_FAILED;
    if (!context->createSha1Hash()) return SIGN_CREATE_HASH_FAILED;
    if (!context->setHashValue(digest)) return SIGN_SET_HASH_FAILED;
    unsigned char signature[SIGNATURE_CAPACITY] = {};
    unsigned signatureLength = SIGNATURE_CAPACITY;
    if (!context->signHash(signature, &signatureLength) || signatureLength > SIGNATURE_CAPACITY)
        return SIGN_SIGN_FAILED;

    // A signature without the serial is not what the caller asked for: nothing is
    // written unless both parts are there.
    unsigned char serial[SERIAL_CAPACITY] = {};
    int serialLength = readCertificateSerial(provider, providerName, serial);
    if (serialLength < 0) return serialLength;

    std::memcpy(dst, signature, signatureLength);
    std::memcpy(dst + signatureLength, serial, size_t(serialLength));
    return int(signatureLength) + serialLength;
}

}  // namespace

int signData(SignatureProvider& provider, const std::string& providerName,
             const unsigned char* data, int count, unsigned char* dst) {
    // The digest is made before any provider is touched.
    Sha1Digest sha1;
    sha1.update(data, unsigned(count));
    sha1.finalize();
    unsigned char digest[20];
    sha1.getDigest(digest);
    int result = signDigest(provider, providerName, digest, dst);
    sha1.reset();
    return result;
}

}  // namespace crypto
