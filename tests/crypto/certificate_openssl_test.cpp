// SPDX-License-Identifier: MIT
// parseDerNode and the serial extraction on real certificates made by OpenSSL.
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "crypto/certificate.h"
#include "crypto/der.h"
#include "tests/crypto/hex.h"

using testing_hex::toHex;

namespace {

class OpensslCertificates : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = (std::filesystem::temp_directory_path() / ("harlune-certs-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir_);
        const std::string key = dir_ + "/key.pem";
        ASSERT_EQ(std::system(("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + key +
                               " 2>/dev/null").c_str()),
                  0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    // A self-signed certificate with the given serial (hexadecimal), as DER.
    static std::vector<unsigned char> certificate(const std::string& serial) {
        const std::string out = dir_ + "/" + serial + ".der";
        std::string command = "openssl req -x509 -new -key " + dir_ + "/key.pem -subj /CN=Harlune -days 2 -outform DER"
                              " -set_serial 0x" + serial + " -out " + out + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The serial's DER content bytes as OpenSSL reads them: big-endian, with a zero
    // byte in front when the top bit is set.
    static std::string opensslSerial(const std::vector<unsigned char>& der) {
        const unsigned char* p = der.data();
        X509* x = d2i_X509(nullptr, &p, long(der.size()));
        EXPECT_NE(x, nullptr);
        BIGNUM* n = ASN1_INTEGER_to_BN(X509_get_serialNumber(x), nullptr);
        std::vector<unsigned char> bytes(size_t(BN_num_bytes(n)));
        BN_bn2bin(n, bytes.data());
        BN_free(n);
        X509_free(x);
        if (bytes.empty() || bytes[0] & 0x80) bytes.insert(bytes.begin(), 0);
        return toHex(bytes);
    }

    static std::string dir_;
};

std::string OpensslCertificates::dir_;

TEST_F(OpensslCertificates, SerialsOfEachSize) {
    for (const std::string serial : {"01", "3a5c0f11223344556677889900aabbcc", "c3a5c0f11223344556677889900aabbc",
                                     "7f0102030405060708090a0b0c0d0e0f10111213"}) {
        SCOPED_TRACE(serial);
        std::vector<unsigned char> der = certificate(serial);
        ASSERT_FALSE(der.empty());
        crypto::DerTree tree;
        crypto::DerNode root;
        int consumed = 0;
        EXPECT_EQ(crypto::parseDerNode(tree, &root, der.data(), der.data() + der.size(), &consumed), 0);
        EXPECT_EQ(consumed, int(der.size()));

        unsigned char out[crypto::SERIAL_CAPACITY];
        int n = crypto::extractCertificateSerial(der.data(), int(der.size()), out);
        ASSERT_GT(n, 0);
        EXPECT_EQ(toHex(out, size_t(n)), opensslSerial(der));
    }
}

TEST_F(OpensslCertificates, MalformedCopiesParseNegativeAndGiveNoSerial) {
    const std::vector<unsigned char> good = certificate("3a5c0f11223344556677889900aabbcc");
    ASSERT_GT(good.size(), 300u);
    ASSERT_EQ(good[1], 0x82);  // two length bytes, as every certificate of this size

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"cut inside the header", {good.begin(), good.begin() + 3}});
    cases.push_back({"cut inside the tbsCertificate", {good.begin(), good.begin() + 100}});
    cases.push_back({"cut at the last byte", {good.begin(), good.end() - 1}});
    std::vector<unsigned char> overlong = good;
    overlong[2] = 0xff;  // the outer length runs past the end
    cases.push_back({"overlong outer length", overlong});
    std::vector<unsigned char> inner = good;
    inner[6] = uint8_t(inner[6] + 0x10);  // the tbsCertificate's length runs past the end
    cases.push_back({"overlong inner length", inner});
    std::vector<unsigned char> threeBytes(good.begin(), good.begin() + 1);
    threeBytes.insert(threeBytes.end(), {0x83, 0x00});  // the same length in three length bytes
    threeBytes.insert(threeBytes.end(), good.begin() + 2, good.end());
    cases.push_back({"three length bytes", threeBytes});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crypto::DerTree tree;
        crypto::DerNode root;
        int consumed = 0;
        EXPECT_LT(crypto::parseDerNode(tree, &root, c.bytes.data(), c.bytes.data() + c.bytes.size(), &consumed), 0);
        unsigned char out[crypto::SERIAL_CAPACITY];
        EXPECT_EQ(crypto::extractCertificateSerial(c.bytes.data(), int(c.bytes.size()), out), crypto::SERIAL_MISSING);
    }
}

}  // namespace
