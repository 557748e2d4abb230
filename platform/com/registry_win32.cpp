// SPDX-License-Identifier: MIT
#include "platform/com/registry_win32.h"

#include "platform/codepage.h"

#include <windows.h>

namespace platform {
namespace {

HKEY rootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users: return HKEY_USERS;
    }
    return HKEY_CLASSES_ROOT;
}

std::wstring wide(const std::string& utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

class OpenKey {
public:
    OpenKey(RegistryRoot root, const std::string& path, REGSAM access) {
        status_ = RegOpenKeyExW(rootKey(root), wide(path).c_str(), 0, access, &key_);
    }
    ~OpenKey() {
        if (status_ == ERROR_SUCCESS) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    long status() const { return status_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
    long status_;
};

}  // namespace

long Win32Registry::createKey(RegistryRoot root, const std::string& path) {
    HKEY key = nullptr;
    long status = RegCreateKeyExW(rootKey(root), wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status;
}

bool Win32Registry::keyExists(RegistryRoot root, const std::string& path) {
    return OpenKey(root, path, KEY_READ).status() == ERROR_SUCCESS;
}

bool Win32Registry::hasSubkeys(RegistryRoot root, const std::string& path) {
    OpenKey key(root, path, KEY_READ);
    DWORD subkeys = 0;
    if (key.status() != ERROR_SUCCESS) return false;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        return true;  // when in doubt, keep the key
    }
    return subkeys > 0;
}

long Win32Registry::setValue(RegistryRoot root, const std::string& path, const std::string& name,
                             const RegistryValue& value) {
    OpenKey key(root, path, KEY_SET_VALUE);
    if (key.status() != ERROR_SUCCESS) return key.status();
    std::wstring valueName = wide(name);
    if (value.type == RegistryValue::Type::Dword) {
        DWORD number = value.number;
        return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof number);
    }
    std::wstring text = wide(value.text);
    return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD((text.size() + 1) * sizeof(wchar_t)));
}

long Win32Registry::deleteValue(RegistryRoot root, const std::string& path, const std::string& name) {
    OpenKey key(root, path, KEY_SET_VALUE);
    if (key.status() != ERROR_SUCCESS) return key.status() == ERROR_FILE_NOT_FOUND ? 0 : key.status();
    long status = RegDeleteValueW(key.get(), wide(name).c_str());
    return status == ERROR_FILE_NOT_FOUND ? 0 : status;
}

long Win32Registry::deleteKey(RegistryRoot root, const std::string& path) {
    return RegDeleteKeyW(rootKey(root), wide(path).c_str());
}

long Win32Registry::deleteTree(RegistryRoot root, const std::string& path) {
    return RegDeleteTreeW(rootKey(root), wide(path).c_str());
}

}  // namespace platform
