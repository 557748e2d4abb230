// SPDX-License-Identifier: MIT
// The signing sequence over a scripted provider: codes by step, nothing written on
// failure, every context given back.
#include "crypto/sign.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "crypto/sha1.h"
#include "tests/crypto/hex.h"

using namespace crypto;
using testing_hex::fromHex;
using testing_hex::toHex;

namespace {

enum Step { NONE, ACQUIRE, KEY, CREATE_HASH, SET_HASH, SIGN, CERTIFICATE, RELEASE };

struct Script {
    int failingContext = 0;  // 1: Sign's own context, 2: the serial's
    Step failingStep = NONE;
    unsigned signatureLength = 128;
    std::vector<unsigned char> certificate;
};

struct Record {
    int live = 0;
    int acquired = 0;
    std::vector<std::string> names;
    std::vector<unsigned char> hashValue;
    unsigned signatureCapacity = 0, certificateCapacity = 0;
};

class ScriptedContext : public ProviderContext {
public:
    ScriptedContext(const Script& s, Record& r, int number) : s_(s), r_(r), number_(number) { ++r_.live; }
    ~ScriptedContext() override {
        if (!released_) --r_.live;
    }
    bool getSignatureKey() override { return ok(KEY); }
    bool createSha1Hash() override { return ok(CREATE_HASH); }
    bool setHashValue(const unsigned char* digest) override {
        r_.hashValue.assign(digest, digest + 20);
        return ok(SET_HASH);
    }
    bool signHash(unsigned char* signature, unsigned* length) override {
        r_.signatureCapacity = *length;
        if (!ok(SIGN)) return false;
        for (unsigned i = 0; i < s_.signatureLength && i < *length; ++i) signature[i] = uint8_t(0xA0 + i);
        *length = s_.signatureLength;
        return true;
    }
    bool getCertificate(unsigned char* certificate, unsigned* length) override {
        r_.certificateCapacity = *length;
        if (!ok(CERTIFICATE) || s_.certificate.size() > *length) return false;
        std::memcpy(certificate, s_.certificate.data(), s_.certificate.size());
        *length = unsigned(s_.certificate.size());
        return true;
    }
    bool release() override {
        if (!released_) --r_.live;
        released_ = true;
        return ok(RELEASE);
    }

private:
    bool ok(Step step) const { return !(s_.failingContext == number_ && s_.failingStep == step); }
    const Script& s_;
    Record& r_;
    int number_;
    bool released_ = false;
};

class ScriptedProvider : public SignatureProvider {
public:
    explicit ScriptedProvider(Script s) : script(std::move(s)) {}
    std::unique_ptr<ProviderContext> acquireContext(const std::string& name) override {
        record.names.push_back(name);
        int number = ++record.acquired;
        if (script.failingContext == number && script.failingStep == ACQUIRE) return nullptr;
        return std::make_unique<ScriptedContext>(script, record, number);
    }
    Script script;
    Record record;
};

// A certificate-shaped DER tree whose second tbsCertificate element is `serialHex`.
std::vector<unsigned char> certificate(const std::string& serialHex) {
    char length[24];
    std::snprintf(length, sizeof length, "%02zx", serialHex.size() / 2);
    std::string tbs = "a003020102" + std::string("02") + length + serialHex + "3000";
    std::snprintf(length, sizeof length, "%02zx", tbs.size() / 2);
    std::string seq = "30" + std::string(length) + tbs;
    std::snprintf(length, sizeof length, "%02zx", seq.size() / 2 + 2);
    return fromHex("30" + std::string(length) + seq + "0500");
}

const std::string kSerial = "00112233445566778899aabbccddeeff";

std::string sha1Hex(const std::string& data) {
    Sha1Digest sha1;
    sha1.update(reinterpret_cast<const unsigned char*>(data.data()), unsigned(data.size()));
    sha1.finalize();
    unsigned char d[20];
    sha1.getDigest(d);
    return toHex(d, 20);
}

TEST(SignData, SignatureThenSerial) {
    ScriptedProvider provider({0, NONE, 128, certificate(kSerial)});
    const std::string data = "application record";
    unsigned char out[SIGN_OUTPUT_CAPACITY + 8];
    std::memset(out, 0xEE, sizeof out);
    int n = signData(provider, "My CSP", reinterpret_cast<const unsigned char*>(data.data()), int(data.size()), out);
    ASSERT_EQ(n, 144);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(out[i], uint8_t(0xA0 + i));
    EXPECT_EQ(toHex(out + 128, 16), kSerial);
    EXPECT_EQ(out[144], 0xEE);

    // The hash object gets the digest, never the data; both contexts name the
    // configured provider, are released, and see the fixed capacities.
    EXPECT_EQ(toHex(provider.record.hashValue), sha1Hex(data));
    EXPECT_EQ(provider.record.names, (std::vector<std::string>{"My CSP", "My CSP"}));
    EXPECT_EQ(provider.record.live, 0);
    EXPECT_EQ(provider.record.signatureCapacity, 129u);
    EXPECT_EQ(provider.record.certificateCapacity, 2048u);
}

TEST(SignData, EmptyMessageAndLeadingZeroSerial) {
    ScriptedProvider provider({0, NONE, 128, certificate("00" + kSerial)});
    unsigned char out[SIGN_OUTPUT_CAPACITY];
    EXPECT_EQ(signData(provider, "p", nullptr, 0, out), 145);
    EXPECT_EQ(toHex(provider.record.hashValue), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(toHex(out + 128, 17), "00" + kSerial);
}

TEST(SignData, FailuresGiveTheCodeOfTheStepAndWriteNothing) {
    struct Case {
        int context;
        Step step;
        int code;
    } cases[] = {
        {1, ACQUIRE, SIGN_ACQUIRE_FAILED},        {1, KEY, SIGN_KEY_FAILED},
        {1, CREATE_HASH, SIGN_CREATE_HASH_FAILED}, {1, SET_HASH, SIGN_SET_HASH_FAILED},
        {1, SIGN, SIGN_SIGN_FAILED},              {2, ACQUIRE, SERIAL_ACQUIRE_FAILED},
        {2, KEY, SERIAL_KEY_FAILED},              {2, CERTIFICATE, SERIAL_CERTIFICATE_FAILED},
        {2, RELEASE, SERIAL_RELEASE_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedProvider provider({c.context, c.step, 128, certificate(kSerial)});
        unsigned char out[SIGN_OUTPUT_CAPACITY];
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(signData(provider, "p", reinterpret_cast<const unsigned char*>("x"), 1, out), c.code);
        for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
        EXPECT_EQ(provider.record.live, 0);
    }
}

TEST(SignData, UnusableSignaturesAndCertificatesWriteNothing) {
    struct Case {
        const char* name;
        unsigned signatureLength;
        std::vector<unsigned char> certificate;
        int code;
    } cases[] = {
        {"signature longer than its buffer", 130, certificate(kSerial), SIGN_SIGN_FAILED},
        {"certificate larger than 2048 bytes", 128, std::vector<unsigned char>(2049, 0x30), SERIAL_CERTIFICATE_FAILED},
        {"certificate without a serial", 128, fromHex("30053003020101"), SERIAL_MISSING},
        {"serial over 50 bytes", 128, certificate(std::string(102, '7')), SERIAL_TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProvider provider({0, NONE, c.signatureLength, c.certificate});
        unsigned char out[SIGN_OUTPUT_CAPACITY + 8];
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(signData(provider, "p", reinterpret_cast<const unsigned char*>("x"), 1, out), c.code);
        for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
        EXPECT_EQ(provider.record.live, 0);
    }
}

TEST(ReadCertificateSerial, FiftyBytesFitTheBuffer) {
    ScriptedProvider provider({0, NONE, 128, certificate(std::string(100, '4'))});
    unsigned char serial[SERIAL_CAPACITY];
    EXPECT_EQ(readCertificateSerial(provider, "p", serial), 50);
    EXPECT_EQ(toHex(serial, 50), std::string(100, '4'));
    EXPECT_EQ(provider.record.live, 0);
}

}  // namespace
