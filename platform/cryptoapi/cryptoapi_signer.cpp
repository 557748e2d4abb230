// SPDX-License-Identifier: MIT
#include "platform/cryptoapi/cryptoapi_signer.h"

#include <windows.h>
#include <wincrypt.h>

#include "crypto/platform_signer.h"

namespace platform {
namespace {

class CryptoApiContext : public crypto::ProviderContext {
public:
    explicit CryptoApiContext(HCRYPTPROV provider) : provider_(provider) {}
    ~CryptoApiContext() override { release(); }

    bool getSignatureKey() override { return CryptGetUserKey(provider_, AT_SIGNATURE, &key_); }

    bool createSha1Hash() override { return CryptCreateHash(provider_, CALG_SHA1, 0, 0, &hash_); }

    bool setHashValue(const unsigned char* digest) override {
        return CryptSetHashParam(hash_, HP_HASHVAL, digest, 0);
    }

    bool signHash(unsigned char* signature, unsigned* length) override {
        DWORD n = *length;
        if (!CryptSignHashA(hash_, AT_SIGNATURE, nullptr, 0, signature, &n)) return false;
        *length = n;
        return true;
    }

    bool getCertificate(unsigned char* certificate, unsigned* length) override {
        DWORD n = *length;
        if (!CryptGetKeyParam(key_, KP_CERTIFICATE, certificate, &n, 0)) return false;
        *length = n;
        return true;
    }

    // The hash and key handles go first; the context itself last.
    bool release() override {
        if (!provider_) return true;
        if (hash_) CryptDestroyHash(hash_);
        if (key_) CryptDestroyKey(key_);
        hash_ = 0;
        key_ = 0;
        BOOL ok = CryptReleaseContext(provider_, 0);
        provider_ = 0;
        return ok;
    }

private:
    HCRYPTPROV provider_;
    HCRYPTKEY key_ = 0;
    HCRYPTHASH hash_ = 0;
};

}  // namespace

std::unique_ptr<crypto::ProviderContext> CryptoApiSignatureProvider::acquireContext(const std::string& providerName) {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, providerName.c_str(), PROV_RSA_FULL, 0)) return nullptr;
    return std::make_unique<CryptoApiContext>(provider);
}

crypto::SignatureProvider& signatureProvider() {
    static CryptoApiSignatureProvider provider;
    return provider;
}

}  // namespace platform
