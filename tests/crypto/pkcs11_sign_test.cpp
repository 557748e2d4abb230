// SPDX-License-Identifier: MIT
// Sign through PKCS#11 against a SoftHSM2 token made for this test program, holding the
// test-only key of sign-fixture/: what Sign writes must be the table's output, which
// OpenSSL made from that key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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
#include "tests/crypto/sign_fixture.h"

using testing_hex::toHex;

namespace {

const char* const kModule = "/usr/lib/softhsm/libsofthsm2.so";
const std::string kFixtures = SIGN_FIXTURE_DIR;

std::string dir;

void run(const std::string& command) {
    std::string full = command + " >>" + dir + "/setup.log 2>&1";
    if (std::system(full.c_str()) != 0) {
        ADD_FAILURE() << "failed: " << command;
        std::abort();
    }
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string tool(const std::string& token, const std::string& label, const std::string& id) {
    return std::string("pkcs11-tool --module ") + kModule + " --token-label " + token +
           " --login --pin 123456 --id " + id + " --label " + label;
}

// The fixture key, with `certificate` (a fixture file) when given, both with `id` and `label`.
void importTestKey(const std::string& token, const std::string& label, const std::string& id,
                   const std::string& certificate) {
    run(tool(token, label, id) + " --write-object " + kFixtures + "/test-key.pem --type privkey");
    if (!certificate.empty())
        run(tool(token, label, id) + " --write-object " + kFixtures + "/" + certificate + " --type cert");
}

std::string uri(const std::string& path, const std::string& query = "") {
    return "pkcs11:" + path + "?module-path=" + kModule + (query.empty() ? "" : "&" + query);
}

std::string goodUri() { return uri("token=Harlune;object=sign", "pin-source=file:" + dir + "/pin"); }

// Each fixture certificate sits beside the key on a token of its own.
std::string uriFor(const sign_fixture::Case& c) {
    return std::string(c.certificate) == "test-cert-zero.der" ? uri("token=ZeroSerial", "pin-source=" + dir + "/pin")
                                                              : goodUri();
}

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
        mkfifo((dir + "/pin-fifo").c_str(), 0600);  // no one ever writes to it
        // Neither label begins the other: given one that begins another, pkcs11-tool
        // may pick either token.
        for (const char* token : {"Harlune", "ZeroSerial"})
            run(std::string("softhsm2-util --init-token --free --label ") + token + " --so-pin 87654321 --pin 123456");
        importTestKey("Harlune", "sign", "01", "test-cert.der");
        importTestKey("Harlune", "lonely", "02", "");
        run(tool("Harlune", "big", "03") + " --keypairgen --key-type rsa:2048");
        importTestKey("ZeroSerial", "sign", "01", "test-cert-zero.der");
        setText("[harlune]\ncspProviderName = " + goodUri() + "\n");
        ConfigFileEnvironment::SetUp();
    }
    void TearDown() override {
        ConfigFileEnvironment::TearDown();
        std::filesystem::remove_all(dir);
    }
};

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

int sign(const std::string& providerName, const std::vector<unsigned char>& data, unsigned char* out) {
    // No data: a null pointer with count 0.
    return crypto::signData(platform::signatureProvider(), providerName, data.empty() ? nullptr : data.data(),
                            int(data.size()), out);
}

TEST(Pkcs11Sign, WritesTheTablesOutput) {
    for (const sign_fixture::Case& c : sign_fixture::kCases) {
        SCOPED_TRACE(c.name);
        const std::string expected = c.outputHex;
        unsigned char out[crypto::SIGN_OUTPUT_CAPACITY + 4];
        std::memset(out, 0xEE, sizeof out);
        const int n = sign(uriFor(c), c.data(), out);
        ASSERT_EQ(n, int(expected.size() / 2));
        EXPECT_EQ(toHex(out, size_t(n)), expected);
        EXPECT_EQ(out[n], 0xEE);
    }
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
        {"PIN file that is a FIFO: refused, not waited for",
         uri("token=Harlune;object=sign", "pin-source=" + dir + "/pin-fifo"), crypto::SIGN_ACQUIRE_FAILED},
        {"PIN file that is a folder", uri("token=Harlune;object=sign", "pin-source=" + dir + "/tokens"),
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
    const sign_fixture::Case& c = sign_fixture::byName("short");
    std::vector<std::thread> threads;
    std::vector<int> results(6);
    std::vector<std::vector<unsigned char>> outputs(6, std::vector<unsigned char>(crypto::SIGN_OUTPUT_CAPACITY));
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] { results[size_t(t)] = sign(goodUri(), c.data(), outputs[size_t(t)].data()); });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(results[size_t(t)], 144);
        EXPECT_EQ(toHex(outputs[size_t(t)].data(), 144), c.outputHex);
    }
}

// The export takes the provider from the settings file.
TEST(Pkcs11Sign, ExportUsesTheConfiguredProvider) {
    const sign_fixture::Case& c = sign_fixture::byName("short");
    const auto data = c.data();
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    ASSERT_EQ(Sign(data.data(), int(data.size()), out), 144);
    EXPECT_EQ(toHex(out, 144), c.outputHex);
    EXPECT_EQ(Sign(data.data(), -1, out), -1);
    EXPECT_EQ(Sign(nullptr, 4, out), -1);
}

#ifdef HARLUNE_CLI
TEST(Pkcs11Sign, CommandLineWritesWhatSignWrites) {
    const sign_fixture::Case& c = sign_fixture::byName("4 KB of every byte value");
    const std::string in = dir + "/cli-in", out = dir + "/cli-out";
    const auto data = c.data();
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    ASSERT_EQ(std::system((std::string(HARLUNE_CLI) + " sign " + in + " " + out).c_str()), 0);
    EXPECT_EQ(toHex(readFile(out)), c.outputHex);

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
