// SPDX-License-Identifier: MIT
// The cryptographic exports of Harlune. They fail by value: bad arguments, a missing
// key text or anything unexpected give a negative result and write nothing.
#include <climits>

#include "crypto/des_ecb.h"
#include "crypto/platform_signer.h"
#include "crypto/sign.h"
#include "forms/harlune.h"
#include "platform/settings/settings.h"

namespace {

constexpr int BAD_CALL = -1;

// The first 8 characters of the configured key text, or null without a valid one.
const unsigned char* configuredDesKey() {
    const platform::HarluneSettings& settings = platform::harluneSettings();
    if (!platform::isValidDesKeyText(settings.desKeyText)) return nullptr;
    return reinterpret_cast<const unsigned char*>(settings.desKeyText.data());
}

bool validBuffers(const unsigned char* src, int len, const unsigned char* dst) {
    return len >= 0 && (src || len == 0) && dst;
}

}  // namespace

int HARLUNE_CALL Encrypt(const unsigned char* src, int len, unsigned char* dst) {
    try {
        // The padded length must be an int too.
        if (!validBuffers(src, len, dst) || len > INT_MAX - 8) return BAD_CALL;
        const unsigned char* key = configuredDesKey();
        if (!key) return BAD_CALL;
        return crypto::desEcbEncrypt(key, src, len, dst);
    } catch (...) {
        return BAD_CALL;
    }
}

int HARLUNE_CALL Decrypt(const unsigned char* src, int len, unsigned char* dst) {
    try {
        if (!validBuffers(src, len, dst)) return BAD_CALL;
        const unsigned char* key = configuredDesKey();
        if (!key) return BAD_CALL;
        return crypto::desEcbDecrypt(key, src, len, dst);
    } catch (...) {
        return BAD_CALL;
    }
}

int HARLUNE_CALL Sign(const unsigned char* data, int count, unsigned char* dst) {
    try {
        if (!validBuffers(data, count, dst)) return BAD_CALL;
        return crypto::signData(platform::signatureProvider(), platform::harluneSettings().cspProviderName, data,
                                count, dst);
    } catch (...) {
        return BAD_CALL;
    }
}
