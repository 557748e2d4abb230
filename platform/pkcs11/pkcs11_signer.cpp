// SPDX-License-Identifier: MIT
#include "platform/pkcs11/pkcs11_signer.h"

#include "platform/files/whole_file.h"

#include <dlfcn.h>
#include <p11-kit/pkcs11.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "crypto/platform_signer.h"
#include "platform/pkcs11/pkcs11_uri.h"

namespace platform {
namespace {

// DER prefix of a SHA-1 DigestInfo (PKCS#1 v1.5): the digest follows it.
constexpr unsigned char SHA1_DIGEST_INFO_PREFIX[] = {0x30, 0x21, 0x30, 0x09, 0x06, 0x05, 0x2b, 0x0e,
                                                     0x03, 0x02, 0x1a, 0x05, 0x00, 0x04, 0x14};
constexpr size_t MAX_SIGNATURE = 1024;  // room for the size query of large keys
constexpr size_t MAX_PIN = 256;

// A loaded module, shared by the contexts of one process: a module is initialised
// once and finalised when its last context goes.
struct Module {
    void* library = nullptr;
    CK_FUNCTION_LIST_PTR functions = nullptr;
    bool initialisedByUs = false;
    int users = 0;
};

// The loaded modules by path; made when first needed, like everything here.
struct LoadedModules {
    std::mutex mutex;
    std::map<std::string, Module> byPath;
};

LoadedModules& loadedModules() {
    static LoadedModules modules;
    return modules;
}

CK_FUNCTION_LIST_PTR openModule(const std::string& path) {
    LoadedModules& modules = loadedModules();
    std::lock_guard<std::mutex> lock(modules.mutex);
    Module& module = modules.byPath[path];
    if (module.users > 0) {
        ++module.users;
        return module.functions;
    }
    module.library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    CK_C_GetFunctionList getFunctionList =
        module.library ? reinterpret_cast<CK_C_GetFunctionList>(dlsym(module.library, "C_GetFunctionList")) : nullptr;
    CK_FUNCTION_LIST_PTR functions = nullptr;
    if (getFunctionList && getFunctionList(&functions) == CKR_OK && functions) {
        CK_C_INITIALIZE_ARGS args = {};
        args.flags = CKF_OS_LOCKING_OK;
        CK_RV rv = functions->C_Initialize(&args);
        if (rv == CKR_OK || rv == CKR_CRYPTOKI_ALREADY_INITIALIZED) {
            module.functions = functions;
            module.initialisedByUs = rv == CKR_OK;
            module.users = 1;
            return functions;
        }
    }
    if (module.library) dlclose(module.library);
    modules.byPath.erase(path);
    return nullptr;
}

void closeModule(const std::string& path) {
    LoadedModules& modules = loadedModules();
    std::lock_guard<std::mutex> lock(modules.mutex);
    auto it = modules.byPath.find(path);
    if (it == modules.byPath.end() || --it->second.users > 0) return;
    if (it->second.initialisedByUs) it->second.functions->C_Finalize(nullptr);
    dlclose(it->second.library);
    modules.byPath.erase(it);
}

// A blank-padded field of CK_TOKEN_INFO, without its padding.
std::string fieldText(const unsigned char* field, size_t size) {
    std::string s(reinterpret_cast<const char*>(field), size);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool tokenMatches(const Pkcs11Uri& uri, CK_SLOT_ID slot, const CK_TOKEN_INFO& info) {
    auto matches = [](const std::optional<std::string>& wanted, const unsigned char* field, size_t size) {
        return !wanted || *wanted == fieldText(field, size);
    };
    return (!uri.slotId || *uri.slotId == slot) && matches(uri.token, info.label, sizeof info.label) &&
           matches(uri.manufacturer, info.manufacturerID, sizeof info.manufacturerID) &&
           matches(uri.model, info.model, sizeof info.model) &&
           matches(uri.serial, info.serialNumber, sizeof info.serialNumber);
}

template <class Bytes>
void wipe(Bytes& secret) {
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

// Reads the PIN from its file, a regular one (a FIFO would wait for a writer), without
// the line end. The buffer is wiped by its owner.
bool readPin(const std::string& pinSource, std::vector<char>& pin) {
    std::optional<std::string> path = pinSourceFile(pinSource);
    if (!path) return false;
    std::string text, error;
    text.reserve(MAX_PIN + 1);  // read in place: no copy of the PIN is left in freed memory
    const bool read = platform::readWholeFile(*path, MAX_PIN, platform::FileKinds::RegularOnly, text, error) ==
                      platform::FileRead::Read;
    size_t n = read ? text.size() : 0;
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) --n;
    if (read) pin.assign(text.begin(), text.begin() + std::ptrdiff_t(n));
    text.resize(text.capacity());
    wipe(text);
    return read;
}

class Pkcs11Context : public crypto::ProviderContext {
public:
    Pkcs11Context(Pkcs11Uri uri, CK_FUNCTION_LIST_PTR f, CK_SLOT_ID slot, CK_SESSION_HANDLE session)
        : uri_(std::move(uri)), f_(f), slot_(slot), session_(session) {}
    ~Pkcs11Context() override { release(); }

    bool getSignatureKey() override {
        CK_OBJECT_CLASS keyClass = CKO_PRIVATE_KEY;
        CK_BBOOL yes = CK_TRUE;
        std::vector<CK_ATTRIBUTE> wanted = {{CKA_CLASS, &keyClass, sizeof keyClass}, {CKA_SIGN, &yes, sizeof yes}};
        addNameAttributes(wanted);
        if (!findOne(wanted, &key_)) return false;
        // The certificate that belongs to the key has the key's CKA_ID.
        keyId_ = attribute(key_, CKA_ID);
        return true;
    }

    bool createSha1Hash() override {
        CK_MECHANISM_INFO info = {};
        return f_->C_GetMechanismInfo(slot_, CKM_RSA_PKCS, &info) == CKR_OK && (info.flags & CKF_SIGN);
    }

    bool setHashValue(const unsigned char* digest) override {
        digestInfo_.assign(std::begin(SHA1_DIGEST_INFO_PREFIX), std::end(SHA1_DIGEST_INFO_PREFIX));
        digestInfo_.insert(digestInfo_.end(), digest, digest + 20);
        return true;
    }

    bool signHash(unsigned char* signature, unsigned* length) override {
        if (digestInfo_.empty() || !key_) return false;
        CK_MECHANISM mechanism = {CKM_RSA_PKCS, nullptr, 0};
        if (f_->C_SignInit(session_, &mechanism, key_) != CKR_OK) return false;
        std::vector<unsigned char> bigEndian(MAX_SIGNATURE);
        CK_ULONG n = bigEndian.size();
        CK_RV rv = f_->C_Sign(session_, digestInfo_.data(), digestInfo_.size(), bigEndian.data(), &n);
        if (rv != CKR_OK || n > *length) return false;
        // Least significant byte first, as CryptoAPI delivers signatures.
        std::reverse_copy(bigEndian.begin(), bigEndian.begin() + long(n), signature);
        *length = unsigned(n);
        return true;
    }

    bool getCertificate(unsigned char* certificate, unsigned* length) override {
        if (!key_) return false;
        CK_OBJECT_CLASS certClass = CKO_CERTIFICATE;
        CK_CERTIFICATE_TYPE x509 = CKC_X_509;
        std::vector<CK_ATTRIBUTE> wanted = {{CKA_CLASS, &certClass, sizeof certClass},
                                            {CKA_CERTIFICATE_TYPE, &x509, sizeof x509}};
        if (keyId_.empty())
            addNameAttributes(wanted);
        else
            wanted.push_back({CKA_ID, keyId_.data(), keyId_.size()});
        CK_OBJECT_HANDLE object = 0;
        if (!findOne(wanted, &object)) return false;
        CK_ATTRIBUTE value = {CKA_VALUE, nullptr, 0};
        if (f_->C_GetAttributeValue(session_, object, &value, 1) != CKR_OK) return false;
        if (value.ulValueLen == CK_UNAVAILABLE_INFORMATION || value.ulValueLen > *length) return false;
        value.pValue = certificate;
        if (f_->C_GetAttributeValue(session_, object, &value, 1) != CKR_OK) return false;
        *length = unsigned(value.ulValueLen);
        return true;
    }

    bool release() override {
        if (released_) return true;
        released_ = true;
        // Closing the last session also ends the login.
        CK_RV rv = f_->C_CloseSession(session_);
        closeModule(uri_.modulePath);
        return rv == CKR_OK;
    }

private:
    void addNameAttributes(std::vector<CK_ATTRIBUTE>& wanted) {
        if (uri_.object) wanted.push_back({CKA_LABEL, &(*uri_.object)[0], uri_.object->size()});
        if (uri_.id) wanted.push_back({CKA_ID, &(*uri_.id)[0], uri_.id->size()});
    }

    bool findOne(std::vector<CK_ATTRIBUTE>& wanted, CK_OBJECT_HANDLE* found) {
        if (f_->C_FindObjectsInit(session_, wanted.data(), wanted.size()) != CKR_OK) return false;
        CK_ULONG count = 0;
        CK_RV rv = f_->C_FindObjects(session_, found, 1, &count);
        f_->C_FindObjectsFinal(session_);
        return rv == CKR_OK && count == 1;
    }

    std::vector<unsigned char> attribute(CK_OBJECT_HANDLE object, CK_ATTRIBUTE_TYPE type) {
        CK_ATTRIBUTE a = {type, nullptr, 0};
        if (f_->C_GetAttributeValue(session_, object, &a, 1) != CKR_OK || a.ulValueLen == CK_UNAVAILABLE_INFORMATION)
            return {};
        std::vector<unsigned char> value(a.ulValueLen);
        a.pValue = value.data();
        if (f_->C_GetAttributeValue(session_, object, &a, 1) != CKR_OK) return {};
        return value;
    }

    Pkcs11Uri uri_;
    CK_FUNCTION_LIST_PTR f_;
    CK_SLOT_ID slot_;
    CK_SESSION_HANDLE session_;
    CK_OBJECT_HANDLE key_ = 0;
    std::vector<unsigned char> keyId_;
    std::vector<unsigned char> digestInfo_;
    bool released_ = false;
};

// The first slot whose token the URI names.
bool findSlot(CK_FUNCTION_LIST_PTR f, const Pkcs11Uri& uri, CK_SLOT_ID* slot, CK_TOKEN_INFO* info) {
    CK_ULONG count = 0;
    if (f->C_GetSlotList(CK_TRUE, nullptr, &count) != CKR_OK || count == 0) return false;
    std::vector<CK_SLOT_ID> slots(count);
    if (f->C_GetSlotList(CK_TRUE, slots.data(), &count) != CKR_OK) return false;
    for (CK_ULONG i = 0; i < count && i < slots.size(); ++i) {
        if (f->C_GetTokenInfo(slots[i], info) == CKR_OK && tokenMatches(uri, slots[i], *info)) {
            *slot = slots[i];
            return true;
        }
    }
    return false;
}

bool logIn(CK_FUNCTION_LIST_PTR f, CK_SESSION_HANDLE session, const Pkcs11Uri& uri, const CK_TOKEN_INFO& info) {
    CK_RV rv;
    if (!uri.pinSource.empty()) {
        std::vector<char> pin;
        if (!readPin(uri.pinSource, pin)) {
            wipe(pin);
            return false;
        }
        rv = f->C_Login(session, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(pin.data()), pin.size());
        wipe(pin);
    } else if ((info.flags & CKF_LOGIN_REQUIRED) && (info.flags & CKF_PROTECTED_AUTHENTICATION_PATH)) {
        rv = f->C_Login(session, CKU_USER, nullptr, 0);  // the token's own PIN pad
    } else {
        return true;
    }
    return rv == CKR_OK || rv == CKR_USER_ALREADY_LOGGED_IN;
}

}  // namespace

std::unique_ptr<crypto::ProviderContext> Pkcs11SignatureProvider::acquireContext(const std::string& providerName) {
    std::optional<Pkcs11Uri> uri = parsePkcs11Uri(providerName);
    if (!uri || uri->modulePath.empty()) return nullptr;
    CK_FUNCTION_LIST_PTR f = openModule(uri->modulePath);
    if (!f) return nullptr;

    CK_SLOT_ID slot = 0;
    CK_TOKEN_INFO info = {};
    CK_SESSION_HANDLE session = 0;
    if (!findSlot(f, *uri, &slot, &info) ||
        f->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &session) != CKR_OK) {
        closeModule(uri->modulePath);
        return nullptr;
    }
    if (!logIn(f, session, *uri, info)) {
        f->C_CloseSession(session);
        closeModule(uri->modulePath);
        return nullptr;
    }
    return std::make_unique<Pkcs11Context>(std::move(*uri), f, slot, session);
}

crypto::SignatureProvider& signatureProvider() {
    static Pkcs11SignatureProvider provider;
    return provider;
}

}  // namespace platform
