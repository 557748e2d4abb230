// SPDX-License-Identifier: MIT
// Sign through PKCS#11 against a SoftHSM2 token made for this test program, checked
// with OpenSSL: the signature bytes, reversed, are OpenSSL's PKCS#1 v1.5 SHA-1
// signature with the same key.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "crypto/platform_signer.h"
#include "crypto/sign.h"
#include "forms/harlune.h"
#include "tests/crypto/config_file.h"
#include "tests/crypto/hex.h"

using testing_hex::toHex;

namespace {

const char* const kModule = "/usr/lib/softhsm/libsofthsm2.so";
const std::string kSerial = "11223344556677889900aabbccddeeff";
const std::string kHighSerial = "99aabbccddeeff001122334455667788";  // top bit set: DER adds a zero byte

std::string dir;

std::string run(const std::string& command) {
    std::string full = command + " >>" + dir + "/setup.log 2>&1";
    if (std::system(full.c_str()) != 0) {
        ADD_FAILURE() << "failed: " << command;
        std::abort();
    }
    return full;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A key and its certificate (serial `serial`) on a token, both with `id` and `label`.
void importKey(const std::string& token, const std::string& label, const std::string& id, int bits,
               const std::string& serial, bool withCertificate) {
    const std::string base = dir + "/" + token + "-" + label;
    run("openssl req -x509 -newkey rsa:" + std::to_string(bits) + " -nodes -keyout " + base + ".pem -out " + base +
        ".der -outform DER -subj '/CN=Harlune test' -days 30 -set_serial 0x" + serial);
    run("openssl pkcs8 -topk8 -nocrypt -in " + base + ".pem -outform DER -out " + base + ".p8");
    const std::string tool = std::string("pkcs11-tool --module ") + kModule + " --token-label " + token +
                             " --login --pin 123456 --id " + id + " --label " + label;
    run(tool + " --write-object " + base + ".p8 --type privkey");
    if (withCertificate) run(tool + " --write-object " + base + ".der --type cert");
}

std::string uri(const std::string& path, const std::string& query = "") {
    return "pkcs11:" + path + "?module-path=" + kModule + (query.empty() ? "" : "&" + query);
}

std::string goodUri() { return uri("token=Harlune;object=sign", "pin-source=file:" + dir + "/pin"); }

class TokenEnvironment : public ConfigFileEnvironment {
public:
    TokenEnvironment() : ConfigFileEnvironment("") {}
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() / ("harlune-p11-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir + "/tokens");
        std::ofstream(dir + "/softhsm2.conf")
            << "directories.tokendir = " << dir << "/tokens\nobjectstore.backend = file\nlog.level = ERROR\n";
        setenv("SOFTHSM2_CONF", (dir + "/softhsm2.conf").c_str(), 1);
        std::ofstream(dir + "/pin") << "123456\n";
        std::ofstream(dir + "/wrong-pin") << "654321\n";
        // Neither label begins the other: given one that begins another, pkcs11-tool
        // may pick either token.
        for (const char* token : {"Harlune", "ZeroSerial"})
            run(std::string("softhsm2-util --init-token --free --label ") + token + " --so-pin 87654321 --pin 123456");
        importKey("Harlune", "sign", "01", 1024, kSerial, true);
        importKey("Harlune", "lonely", "02", 1024, kSerial, false);
        importKey("Harlune", "big", "03", 2048, kSerial, true);
        importKey("ZeroSerial", "sign", "01", 1024, kHighSerial, true);
        setText("[harlune]\ncspProviderName = " + goodUri() + "\n");
        ConfigFileEnvironment::SetUp();
    }
    void TearDown() override {
        ConfigFileEnvironment::TearDown();
        std::filesystem::remove_all(dir);
    }
};

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// OpenSSL's signature (most significant byte first) of SHA-1(data) with a key file.
std::vector<unsigned char> opensslSignature(const std::string& keyPem, const std::vector<unsigned char>& data) {
    FILE* f = std::fopen(keyPem.c_str(), "r");
    EVP_PKEY* key = f ? PEM_read_PrivateKey(f, nullptr, nullptr, nullptr) : nullptr;
    if (f) std::fclose(f);
    EXPECT_NE(key, nullptr);
    std::vector<unsigned char> signature(512);
    size_t n = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EXPECT_EQ(EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key), 1);
    EXPECT_EQ(EVP_DigestSign(ctx, signature.data(), &n, data.data(), data.size()), 1);
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    signature.resize(n);
    return signature;
}

bool opensslVerifies(const std::string& certificateDer, const std::vector<unsigned char>& data,
                     const std::vector<unsigned char>& signature) {
    std::vector<unsigned char> der = readFile(certificateDer);
    const unsigned char* p = der.data();
    X509* certificate = d2i_X509(nullptr, &p, long(der.size()));
    EVP_PKEY* key = certificate ? X509_get_pubkey(certificate) : nullptr;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = key && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
              EVP_DigestVerify(ctx, signature.data(), signature.size(), data.data(), data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    X509_free(certificate);
    return ok;
}

int sign(const std::string& providerName, const std::vector<unsigned char>& data, unsigned char* out) {
    return crypto::signData(platform::signatureProvider(), providerName, data.data(), int(data.size()), out);
}

void expectSignedBy(const std::string& base, const std::vector<unsigned char>& data, const unsigned char* out) {
    std::vector<unsigned char> signature(out, out + 128);
    std::reverse(signature.begin(), signature.end());
    EXPECT_TRUE(opensslVerifies(base + ".der", data, signature));
    EXPECT_EQ(toHex(signature), toHex(opensslSignature(base + ".pem", data)));
}

TEST(Pkcs11Sign, SignatureReversedThenSerial) {
    const auto data = bytesOf("2|application record|$photo");
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY + 4];
    std::memset(out, 0xEE, sizeof out);
    ASSERT_EQ(sign(goodUri(), data, out), 144);
    expectSignedBy(dir + "/Harlune-sign", data, out);
    EXPECT_EQ(toHex(out + 128, 16), kSerial);
    EXPECT_EQ(out[144], 0xEE);
}

TEST(Pkcs11Sign, EmptyMessage) {
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    ASSERT_EQ(crypto::signData(platform::signatureProvider(), goodUri(), nullptr, 0, out), 144);
    expectSignedBy(dir + "/Harlune-sign", {}, out);
}

TEST(Pkcs11Sign, LeadingZeroOfTheSerialIsKept) {
    const auto data = bytesOf("group record");
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    ASSERT_EQ(sign(uri("token=ZeroSerial", "pin-source=" + dir + "/pin"), data, out), 145);
    expectSignedBy(dir + "/ZeroSerial-sign", data, out);
    EXPECT_EQ(toHex(out + 128, 17), "00" + kHighSerial);
}

TEST(Pkcs11Sign, FailuresByStepWriteNothing) {
    const std::string pin = "pin-source=file:" + dir + "/pin";
    struct Case {
        const char* name;
        std::string providerName;
        int code;
    } cases[] = {
        {"no such token", uri("token=Nope", pin), crypto::SIGN_ACQUIRE_FAILED},
        {"wrong module path", "pkcs11:token=Harlune?module-path=/nonexistent/libp11.so&" + pin,
         crypto::SIGN_ACQUIRE_FAILED},
        {"no module path", "pkcs11:token=Harlune?" + pin, crypto::SIGN_ACQUIRE_FAILED},
        {"not a PKCS#11 URI", "KTX USBKEY CSP V2.0", crypto::SIGN_ACQUIRE_FAILED},
        {"wrong PIN", uri("token=Harlune;object=sign", "pin-source=" + dir + "/wrong-pin"),
         crypto::SIGN_ACQUIRE_FAILED},
        {"missing PIN file", uri("token=Harlune;object=sign", "pin-source=" + dir + "/none"),
         crypto::SIGN_ACQUIRE_FAILED},
        {"PIN in the settings", uri("token=Harlune;object=sign", "pin-value=123456"), crypto::SIGN_ACQUIRE_FAILED},
        {"no such key", uri("token=Harlune;object=nokey", pin), crypto::SIGN_KEY_FAILED},
        {"no login, no private key", uri("token=Harlune;object=sign"), crypto::SIGN_KEY_FAILED},
        {"key above 1024 bits", uri("token=Harlune;object=big", pin), crypto::SIGN_SIGN_FAILED},
        {"key without certificate", uri("token=Harlune;object=lonely", pin), crypto::SERIAL_CERTIFICATE_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(sign(c.providerName, bytesOf("data"), out), c.code);
        for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
    }
    // Failed attempts leave the module usable.
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    EXPECT_EQ(sign(goodUri(), bytesOf("data"), out), 144);
}

TEST(Pkcs11Sign, ThreadsSignAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> results(6);
    std::vector<std::vector<unsigned char>> outputs(6, std::vector<unsigned char>(crypto::SIGN_OUTPUT_CAPACITY));
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] { results[size_t(t)] = sign(goodUri(), bytesOf("same data"), outputs[size_t(t)].data()); });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(results[size_t(t)], 144);
        EXPECT_EQ(outputs[size_t(t)], outputs[0]);
    }
}

// The export takes the provider from the settings file.
TEST(Pkcs11Sign, ExportUsesTheConfiguredProvider) {
    const auto data = bytesOf("through the export");
    unsigned char viaExport[crypto::SIGN_OUTPUT_CAPACITY], direct[crypto::SIGN_OUTPUT_CAPACITY];
    ASSERT_EQ(Sign(data.data(), int(data.size()), viaExport), 144);
    ASSERT_EQ(sign(goodUri(), data, direct), 144);
    EXPECT_EQ(toHex(viaExport, 144), toHex(direct, 144));
    EXPECT_EQ(Sign(data.data(), -1, viaExport), -1);
    EXPECT_EQ(Sign(nullptr, 4, viaExport), -1);
}

#ifdef HARLUNE_CLI
TEST(Pkcs11Sign, CommandLineWritesWhatSignWrites) {
    const std::string in = dir + "/cli-in", out = dir + "/cli-out";
    std::ofstream(in, std::ios::binary) << "command line data";
    ASSERT_EQ(std::system((std::string(HARLUNE_CLI) + " sign " + in + " " + out).c_str()), 0);
    std::vector<unsigned char> written = readFile(out), direct(crypto::SIGN_OUTPUT_CAPACITY);
    ASSERT_EQ(sign(goodUri(), bytesOf("command line data"), direct.data()), 144);
    direct.resize(144);
    EXPECT_EQ(written, direct);

    // A failure: the code in the message, exit status 2, nothing on standard output.
    std::ofstream(dir + "/bad.ini") << "[harlune]\ncspProviderName=" << uri("token=Nope") << "\n";
    const std::string bad = "HARLUNE_CONFIG=" + dir + "/bad.ini " + HARLUNE_CLI + " sign " + in + " " + dir +
                            "/bad-out 2>" + dir + "/bad-err";
    int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    std::vector<unsigned char> message = readFile(dir + "/bad-err");
    EXPECT_NE(std::string(message.begin(), message.end()).find("-101"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir + "/bad-out"));
}
#endif

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TokenEnvironment);
    return RUN_ALL_TESTS();
}
