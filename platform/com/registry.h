// SPDX-License-Identifier: MIT
// What the registrar needs of a registry. Windows has its own (registry_win32.h);
// tests use one held in memory.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

struct RegistryValue {
    enum class Type { String, Dword };
    Type type = Type::String;
    std::string text;      // UTF-8, for String
    uint32_t number = 0;   // for Dword

    bool operator==(const RegistryValue& other) const {
        return type == other.type && (type == Type::String ? text == other.text : number == other.number);
    }
};

// Paths are UTF-8, relative to the root, with "\" between key names. Statuses are
// Win32 error codes: 0 for success.
class Registry {
public:
    virtual ~Registry() = default;
    // Opens or creates the key and every missing key above it.
    virtual long createKey(RegistryRoot root, const std::string& path) = 0;
    virtual bool keyExists(RegistryRoot root, const std::string& path) = 0;
    virtual bool hasSubkeys(RegistryRoot root, const std::string& path) = 0;
    // An empty name is the key's default value.
    virtual long setValue(RegistryRoot root, const std::string& path, const std::string& name,
                          const RegistryValue& value) = 0;
    // A value that does not exist is no failure.
    virtual long deleteValue(RegistryRoot root, const std::string& path, const std::string& name) = 0;
    // Deletes a key that has no subkeys, with its values.
    virtual long deleteKey(RegistryRoot root, const std::string& path) = 0;
    // Deletes a key with all its subkeys and values.
    virtual long deleteTree(RegistryRoot root, const std::string& path) = 0;
};

}  // namespace platform
