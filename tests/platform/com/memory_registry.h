// SPDX-License-Identifier: MIT
// A registry held in memory, with the Win32 rules the registrar depends on: names are
// case-insensitive, a key with subkeys cannot be deleted alone, and a key can be made
// to fail so that error paths show.
#pragma once

#include "platform/com/registry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class MemoryRegistry final : public platform::Registry {
public:
    static constexpr long kNotFound = 2;      // ERROR_FILE_NOT_FOUND
    static constexpr long kAccessDenied = 5;  // ERROR_ACCESS_DENIED

    // createKey and setValue on this key (root-relative path) fail with kAccessDenied.
    std::string failingKey;

    long createKey(platform::RegistryRoot root, const std::string& path) override {
        if (same(path, failingKey)) return kAccessDenied;
        std::string partial;
        for (const std::string& name : split(path)) {
            partial = partial.empty() ? name : partial + "\\" + name;
            keys_.try_emplace({root, fold(partial)}, Key{partial, {}});
        }
        return 0;
    }
    bool keyExists(platform::RegistryRoot root, const std::string& path) override {
        return keys_.count({root, fold(path)}) > 0;
    }
    bool hasSubkeys(platform::RegistryRoot root, const std::string& path) override {
        return !below(root, path).empty();
    }
    long setValue(platform::RegistryRoot root, const std::string& path, const std::string& name,
                  const platform::RegistryValue& value) override {
        if (same(path, failingKey)) return kAccessDenied;
        auto key = keys_.find({root, fold(path)});
        if (key == keys_.end()) return kNotFound;
        key->second.values[fold(name)] = {name, value};
        return 0;
    }
    long deleteValue(platform::RegistryRoot root, const std::string& path, const std::string& name) override {
        auto key = keys_.find({root, fold(path)});
        if (key != keys_.end()) key->second.values.erase(fold(name));
        return 0;
    }
    long deleteKey(platform::RegistryRoot root, const std::string& path) override {
        if (!keyExists(root, path)) return kNotFound;
        if (hasSubkeys(root, path)) return kAccessDenied;
        keys_.erase({root, fold(path)});
        return 0;
    }
    long deleteTree(platform::RegistryRoot root, const std::string& path) override {
        if (!keyExists(root, path)) return kNotFound;
        for (const auto& id : below(root, path)) keys_.erase(id);
        keys_.erase({root, fold(path)});
        return 0;
    }

    // Every key as "ROOT\path" and every value as "ROOT\path|name=s:text" or "=d:number"
    // (an empty name is the default value), sorted.
    std::set<std::string> dump() const {
        std::set<std::string> lines;
        for (const auto& [id, key] : keys_) {
            std::string path = rootName(id.first) + "\\" + key.path;
            lines.insert(path);
            for (const auto& [folded, value] : key.values) {
                const platform::RegistryValue& v = value.second;
                lines.insert(path + "|" + value.first + "=" +
                             (v.type == platform::RegistryValue::Type::String ? "s:" + v.text
                                                                              : "d:" + std::to_string(v.number)));
            }
        }
        return lines;
    }

private:
    using Id = std::pair<platform::RegistryRoot, std::string>;
    struct Key {
        std::string path;
        std::map<std::string, std::pair<std::string, platform::RegistryValue>> values;
    };

    static std::string fold(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }
    static bool same(const std::string& a, const std::string& b) { return !b.empty() && fold(a) == fold(b); }
    static std::vector<std::string> split(const std::string& path) {
        std::vector<std::string> names;
        size_t start = 0;
        for (size_t end; (end = path.find('\\', start)) != std::string::npos; start = end + 1) {
            names.push_back(path.substr(start, end - start));
        }
        names.push_back(path.substr(start));
        return names;
    }
    static std::string rootName(platform::RegistryRoot root) {
        switch (root) {
        case platform::RegistryRoot::ClassesRoot: return "HKCR";
        case platform::RegistryRoot::CurrentUser: return "HKCU";
        case platform::RegistryRoot::LocalMachine: return "HKLM";
        case platform::RegistryRoot::Users: return "HKU";
        }
        return "?";
    }
    std::vector<Id> below(platform::RegistryRoot root, const std::string& path) const {
        std::string prefix = fold(path) + "\\";
        std::vector<Id> ids;
        for (const auto& entry : keys_) {
            if (entry.first.first == root && entry.first.second.compare(0, prefix.size(), prefix) == 0) {
                ids.push_back(entry.first);
            }
        }
        return ids;
    }

    std::map<Id, Key> keys_;
};

}  // namespace testsupport
