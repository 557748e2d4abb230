// SPDX-License-Identifier: MIT
#include "platform/pkcs11/pkcs11_signer.h"

#include "platform/files/whole_file.h"

#include <dlfcn.h>
#include <p11-kit/pkcs11.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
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

struct Dlclose {
    void operator()(void* library) const { dlclose(library); }
};
using LoadedLibrary = std::unique_ptr<void, Dlclose>;

CK_FUNCTION_LIST_PTR openModule(const std::string& path) {
    LoadedModules& modules = loadedModules();
    std::lock_guard<std::mutex> lock(modules.mutex);
    Module& module = modules.byPath[path];
    if (module.users > 0) {
        ++module.users;
        return module.functions;
    }
    LoadedLibrary library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    CK_C_GetFunctionList getFunctionList =
        library ? reinterpret_cast<CK_C_GetFunctionList>(dlsym(library.get(), "C_GetFunctionList")) : nullptr;
    CK_FUNCTION_LIST_PTR functions = nullptr;
    if (getFunctionList && getFunctionList(&functions) == CKR_OK && functions) {
        CK_C_INITIALIZE_ARGS args = {};
        args.flags = CKF_OS_LOCKING_OK;
        CK_RV rv = functions->C_Initialize(&args);
        if (rv == CKR_OK || rv == CKR_CRYPTOKI_ALREADY_INITIALIZED) {
            module.library = library.release();
            module.functions = functions;
            module.initialisedByUs = rv == CKR_OK;
            module.users = 1;
            return functions;
        }
    }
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

// One use of a loaded module, given back when it goes.
class ModuleUse {
public:
    explicit ModuleUse(std::string path) : path_(std::move(path)), functions_(openModule(path_)) {}
    ~ModuleUse() {
        if (functions_) closeModule(path_);
    }
    ModuleUse(const ModuleUse&) = delete;
    ModuleUse& operator=(const ModuleUse&) = delete;
    CK_FUNCTION_LIST_PTR functions() const { return functions_; }

private:
    std::string path_;
    CK_FUNCTION_LIST_PTR functions_;
};

// An open session, closed when it goes; closing the last session also ends the login.
class Session {
public:
    Session(CK_FUNCTION_LIST_PTR f, CK_SESSION_HANDLE handle) : f_(f), handle_(handle) {}
    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    CK_SESSION_HANDLE handle() const { return handle_; }
    // CKR_OK when this call closed it, or when it was closed before.
    CK_RV close() { return f_ ? std::exchange(f_, nullptr)->C_CloseSession(handle_) : CKR_OK; }

private:
    CK_FUNCTION_LIST_PTR f_;
    CK_SESSION_HANDLE handle_;
};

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
    Pkcs11Context(Pkcs11Uri uri, std::unique_ptr<ModuleUse> module, CK_SLOT_ID slot, std::unique_ptr<Session> session)
        : uri_(std::move(uri)), module_(std::move(module)), f_(module_->functions()), slot_(slot),
          session_(std::move(session)), sessionHandle_(session_->handle()) {}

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
        if (f_->C_SignInit(sessionHandle_, &mechanism, key_) != CKR_OK) return false;
        std::vector<unsigned char> bigEndian(MAX_SIGNATURE);
        CK_ULONG n = bigEndian.size();
        CK_RV rv = f_->C_Sign(sessionHandle_, digestInfo_.data(), digestInfo_.size(), bigEndian.data(), &n);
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
        if (f_->C_GetAttributeValue(sessionHandle_, object, &value, 1) != CKR_OK) return false;
        if (value.ulValueLen == CK_UNAVAILABLE_INFORMATION || value.ulValueLen > *length) return false;
        value.pValue = certificate;
        if (f_->C_GetAttributeValue(sessionHandle_, object, &value, 1) != CKR_OK) return false;
        *length = unsigned(value.ulValueLen);
        return true;
    }

    bool release() override {
        const CK_RV rv = session_->close();
        module_.reset();
        return rv == CKR_OK;
    }

private:
    void addNameAttributes(std::vector<CK_ATTRIBUTE>& wanted) {
        if (uri_.object) wanted.push_back({CKA_LABEL, &(*uri_.object)[0], uri_.object->size()});
        if (uri_.id) wanted.push_back({CKA_ID, &(*uri_.id)[0], uri_.id->size()});
    }

    bool findOne(std::vector<CK_ATTRIBUTE>& wanted, CK_OBJECT_HANDLE* found) {
        if (f_->C_FindObjectsInit(sessionHandle_, wanted.data(), wanted.size()) != CKR_OK) return false;
        CK_ULONG count = 0;
        CK_RV rv = f_->C_FindObjects(sessionHandle_, found, 1, &count);
        f_->C_FindObjectsFinal(sessionHandle_);
        return rv == CKR_OK && count == 1;
    }

    std::vector<unsigned char> attribute(CK_OBJECT_HANDLE object, CK_ATTRIBUTE_TYPE type) {
        CK_ATTRIBUTE a = {type, nullptr, 0};
        if (f_->C_GetAttributeValue(sessionHandle_, object, &a, 1) != CKR_OK || a.ulValueLen == CK_UNAVAILABLE_INFORMATION)
            return {};
        std::vector<unsigned char> value(a.ulValueLen);
        a.pValue = value.data();
        if (f_->C_GetAttributeValue(sessionHandle_, object, &a, 1) != CKR_OK) return {};
        return value;
    }

    Pkcs11Uri uri_;
    std::unique_ptr<ModuleUse> module_;  // declared first: given back after the session closes
    CK_FUNCTION_LIST_PTR f_;
    CK_SLOT_ID slot_;
    std::unique_ptr<Session> session_;
    CK_SESSION_HANDLE sessionHandle_;
    CK_OBJECT_HANDLE key_ = 0;
    std::vector<unsigned char> keyId_;
    std::vector<unsigned char> digestInfo_;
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
    auto module = std::make_unique<ModuleUse>(uri->modulePath);
    CK_FUNCTION_LIST_PTR f = module->functions();
    if (!f) return nullptr;

    CK_SLOT_ID slot = 0;
    CK_TOKEN_INFO info = {};
    CK_SESSION_HANDLE handle = 0;
    if (!findSlot(f, *uri, &slot, &info) ||
        f->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &handle) != CKR_OK)
        return nullptr;
    auto session = std::make_unique<Session>(f, handle);
    if (!logIn(f, handle, *uri, info)) return nullptr;
    return std::make_unique<Pkcs11Context>(std::move(*uri), std::move(module), slot, std::move(session));
}

crypto::SignatureProvider& signatureProvider() {
    static Pkcs11SignatureProvider provider;
    return provider;
}

}  // namespace platform
