// SPDX-License-Identifier: MIT
// The system registry, for the registrar.
#pragma once

#include "platform/com/registry.h"

namespace platform {

class Win32Registry final : public Registry {
public:
    long createKey(RegistryRoot root, const std::string& path) override;
    bool keyExists(RegistryRoot root, const std::string& path) override;
    bool hasSubkeys(RegistryRoot root, const std::string& path) override;
    long setValue(RegistryRoot root, const std::string& path, const std::string& name,
                  const RegistryValue& value) override;
    long deleteValue(RegistryRoot root, const std::string& path, const std::string& name) override;
    long deleteKey(RegistryRoot root, const std::string& path) override;
    long deleteTree(RegistryRoot root, const std::string& path) override;
};

}  // namespace platform
