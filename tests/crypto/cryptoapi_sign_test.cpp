// SPDX-License-Identifier: MIT
// Sign through CryptoAPI: with no provider of the configured name, and with our test
// provider registered under it, holding the test-only key of sign-fixture/: what Sign
// writes must be the table's output, which OpenSSL made from that key.
#include <gtest/gtest.h>
#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <string>
#include <vector>

#include "crypto/platform_signer.h"
#include "crypto/sign.h"
#include "forms/harlune.h"
#include "tests/crypto/config_file.h"
#include "tests/crypto/hex.h"
#include "tests/crypto/sign_fixture.h"

using testing_hex::toHex;

namespace {

const char* const kProvider = "Harlune Test CSP";

std::string programDirectory() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

// CryptoAPI unloads a provider with its last context; the test keeps it loaded so
// that its handle count survives.
HMODULE testProvider = nullptr;

LONG liveProviderHandles() {
    HMODULE csp = testProvider;
    auto count = csp ? reinterpret_cast<LONG(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(csp, "TestCspLiveHandles")))
                     : nullptr;
    return count ? count() : -1;
}

int sign(const std::string& provider, const std::vector<unsigned char>& data, unsigned char* out) {
    // No data: a null pointer with count 0.
    return crypto::signData(platform::signatureProvider(), provider, data.empty() ? nullptr : data.data(),
                            int(data.size()), out);
}

// The certificate file the test provider hands out (csp-data holds the fixture's).
void useCertificate(const char* file) { SetEnvironmentVariableA("HARLUNE_TEST_CSP_CERT", file); }

class CryptoApiSign : public ::testing::Test {
protected:
    void TearDown() override { useCertificate(nullptr); }
};

TEST_F(CryptoApiSign, NoProviderOfThatName) {
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(sign("Harlune No Such CSP", {1, 2, 3}, out), crypto::SIGN_ACQUIRE_FAILED);
    for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
}

TEST_F(CryptoApiSign, WritesTheTablesOutput) {
    for (const sign_fixture::Case& c : sign_fixture::kCases) {
        SCOPED_TRACE(c.name);
        useCertificate(c.certificate);
        const std::string expected = c.outputHex;
        unsigned char out[crypto::SIGN_OUTPUT_CAPACITY + 4];
        std::memset(out, 0xEE, sizeof out);
        const int n = sign(kProvider, c.data(), out);
        ASSERT_EQ(n, int(expected.size() / 2));
        EXPECT_EQ(toHex(out, size_t(n)), expected);
        EXPECT_EQ(out[n], 0xEE);
        EXPECT_EQ(liveProviderHandles(), 0) << "contexts, keys or hashes left behind";
    }
}

TEST_F(CryptoApiSign, NoCertificateWritesNothing) {
    useCertificate("missing.der");
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(sign(kProvider, {'x'}, out), crypto::SERIAL_CERTIFICATE_FAILED);
    for (unsigned char b : out) ASSERT_EQ(b, 0xEE);
    EXPECT_EQ(liveProviderHandles(), 0);
}

TEST_F(CryptoApiSign, ExportUsesTheConfiguredProvider) {
    const sign_fixture::Case& c = sign_fixture::byName("short");
    const auto data = c.data();
    unsigned char out[crypto::SIGN_OUTPUT_CAPACITY];
    ASSERT_EQ(Sign(data.data(), int(data.size()), out), 144);
    EXPECT_EQ(toHex(out, 144), c.outputHex);
}

// Registers the test provider in this prefix under kProvider, as a provider's
// installer would.
bool registerTestProvider() {
    const std::string key = std::string("SOFTWARE\\Microsoft\\Cryptography\\Defaults\\Provider\\") + kProvider;
    HKEY h;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const std::string image = programDirectory() + "harlune_test_csp.dll";
    DWORD type = PROV_RSA_FULL;
    bool ok = RegSetValueExA(h, "Image Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(image.c_str()),
                             DWORD(image.size() + 1)) == ERROR_SUCCESS &&
              RegSetValueExA(h, "Type", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&type), sizeof type) ==
                  ERROR_SUCCESS;
    RegCloseKey(h);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!registerTestProvider()) {
        std::fprintf(stderr, "cannot register the test provider\n");
        return 1;
    }
    testProvider = LoadLibraryA((programDirectory() + "harlune_test_csp.dll").c_str());
    SetEnvironmentVariableA("HARLUNE_TEST_CSP_DIR", (programDirectory() + "csp-data").c_str());
    ::testing::AddGlobalTestEnvironment(
        new ConfigFileEnvironment(std::string("[harlune]\ncspProviderName = ") + kProvider + "\n"));
    return RUN_ALL_TESTS();
}
