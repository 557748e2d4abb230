// SPDX-License-Identifier: MIT
// A cryptographic service provider for the tests: the entry points Sign uses, over a
// software RSA key (test-key.blob, a PRIVATEKEYBLOB) and a certificate file. Its files
// are in the directory named by HARLUNE_TEST_CSP_DIR; HARLUNE_TEST_CSP_CERT names the
// certificate file (default test-cert.der). Everything else fails.
#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/crypto/testcsp/rsa.h"

#define CSP_EXPORT extern "C" __declspec(dllexport) BOOL WINAPI

namespace {

struct Provider {
    RsaKey key;
};
struct Key {
    Provider* provider;
};
struct Hash {
    unsigned char value[20];
    bool valueSet = false;
};

LONG liveHandles = 0;

template <typename T>
ULONG_PTR handleOf(T* object) {
    InterlockedIncrement(&liveHandles);
    return reinterpret_cast<ULONG_PTR>(object);
}

template <typename T>
void destroy(ULONG_PTR handle) {
    delete reinterpret_cast<T*>(handle);
    InterlockedDecrement(&liveHandles);
}

std::string environment(const char* name, const char* fallback) {
    char value[1024];
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : fallback;
}

bool readFile(const std::string& name, std::vector<unsigned char>& bytes) {
    std::ifstream in(environment("HARLUNE_TEST_CSP_DIR", ".") + "\\" + name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The caller's buffer protocol: size query with null, ERROR_MORE_DATA when short.
BOOL giveBytes(const std::vector<unsigned char>& bytes, BYTE* out, DWORD* length) {
    DWORD capacity = *length;
    *length = DWORD(bytes.size());
    if (!out) return TRUE;
    if (capacity < bytes.size()) return fail(ERROR_MORE_DATA);
    std::memcpy(out, bytes.data(), bytes.size());
    return TRUE;
}

}  // namespace

// For the tests: provider, key and hash handles not yet given back.
extern "C" __declspec(dllexport) LONG WINAPI TestCspLiveHandles() { return liveHandles; }

CSP_EXPORT CPAcquireContext(HCRYPTPROV* prov, LPSTR container, DWORD flags, void* /*vtable*/) {
    if ((container && *container) || flags != 0) return fail(NTE_BAD_FLAGS);
    std::vector<unsigned char> blob;
    auto provider = new Provider;
    if (!readFile("test-key.blob", blob) || !parsePrivateKeyBlob(blob, provider->key)) {
        delete provider;
        return fail(NTE_BAD_KEYSET);
    }
    *prov = handleOf(provider);
    return TRUE;
}

CSP_EXPORT CPReleaseContext(HCRYPTPROV prov, DWORD) {
    destroy<Provider>(prov);
    return TRUE;
}

CSP_EXPORT CPGetUserKey(HCRYPTPROV prov, DWORD keySpec, HCRYPTKEY* key) {
    if (keySpec != AT_SIGNATURE) return fail(NTE_NO_KEY);
    *key = handleOf(new Key{reinterpret_cast<Provider*>(prov)});
    return TRUE;
}

CSP_EXPORT CPDestroyKey(HCRYPTPROV, HCRYPTKEY key) {
    destroy<Key>(key);
    return TRUE;
}

CSP_EXPORT CPCreateHash(HCRYPTPROV, ALG_ID algorithm, HCRYPTKEY, DWORD, HCRYPTHASH* hash) {
    if (algorithm != CALG_SHA1) return fail(NTE_BAD_ALGID);
    *hash = handleOf(new Hash);
    return TRUE;
}

CSP_EXPORT CPDestroyHash(HCRYPTPROV, HCRYPTHASH hash) {
    destroy<Hash>(hash);
    return TRUE;
}

CSP_EXPORT CPSetHashParam(HCRYPTPROV, HCRYPTHASH hash, DWORD param, const BYTE* data, DWORD) {
    if (param != HP_HASHVAL) return fail(NTE_BAD_TYPE);
    Hash* h = reinterpret_cast<Hash*>(hash);
    std::memcpy(h->value, data, 20);
    h->valueSet = true;
    return TRUE;
}

CSP_EXPORT CPSignHash(HCRYPTPROV prov, HCRYPTHASH hash, DWORD keySpec, LPCWSTR, DWORD, BYTE* signature,
                      DWORD* length) {
    Hash* h = reinterpret_cast<Hash*>(hash);
    if (keySpec != AT_SIGNATURE) return fail(NTE_BAD_KEY);
    if (!h->valueSet) return fail(NTE_BAD_HASH_STATE);
    // CryptoAPI hands out signatures least significant byte first.
    return giveBytes(signSha1Digest(reinterpret_cast<Provider*>(prov)->key, h->value), signature, length);
}

CSP_EXPORT CPGetKeyParam(HCRYPTPROV, HCRYPTKEY, DWORD param, BYTE* data, DWORD* length, DWORD) {
    if (param != KP_CERTIFICATE) return fail(NTE_BAD_TYPE);
    std::vector<unsigned char> certificate;
    if (!readFile(environment("HARLUNE_TEST_CSP_CERT", "test-cert.der"), certificate)) return fail(SCARD_E_NO_SUCH_CERTIFICATE);
    return giveBytes(certificate, data, length);
}

// The rest of the provider interface: present, as CryptoAPI loads them all, and refused.
CSP_EXPORT CPDecrypt(HCRYPTPROV, HCRYPTKEY, HCRYPTHASH, BOOL, DWORD, BYTE*, DWORD*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPDeriveKey(HCRYPTPROV, ALG_ID, HCRYPTHASH, DWORD, HCRYPTKEY*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPDuplicateHash(HCRYPTPROV, HCRYPTHASH, DWORD*, DWORD, HCRYPTHASH*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPDuplicateKey(HCRYPTPROV, HCRYPTKEY, DWORD*, DWORD, HCRYPTKEY*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPEncrypt(HCRYPTPROV, HCRYPTKEY, HCRYPTHASH, BOOL, DWORD, BYTE*, DWORD*, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPExportKey(HCRYPTPROV, HCRYPTKEY, HCRYPTKEY, DWORD, DWORD, BYTE*, DWORD*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPGenKey(HCRYPTPROV, ALG_ID, DWORD, HCRYPTKEY*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPGenRandom(HCRYPTPROV, DWORD, BYTE*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPGetHashParam(HCRYPTPROV, HCRYPTHASH, DWORD, BYTE*, DWORD*, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPGetProvParam(HCRYPTPROV, DWORD, BYTE*, DWORD*, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPHashData(HCRYPTPROV, HCRYPTHASH, const BYTE*, DWORD, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPHashSessionKey(HCRYPTPROV, HCRYPTHASH, HCRYPTKEY, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPImportKey(HCRYPTPROV, const BYTE*, DWORD, HCRYPTKEY, DWORD, HCRYPTKEY*) { return fail(E_NOTIMPL); }
CSP_EXPORT CPSetKeyParam(HCRYPTPROV, HCRYPTKEY, DWORD, const BYTE*, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPSetProvParam(HCRYPTPROV, DWORD, const BYTE*, DWORD) { return fail(E_NOTIMPL); }
CSP_EXPORT CPVerifySignature(HCRYPTPROV, HCRYPTHASH, const BYTE*, DWORD, HCRYPTKEY, LPCWSTR, DWORD) {
    return fail(E_NOTIMPL);
}
