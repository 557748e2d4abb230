// SPDX-License-Identifier: MIT
// The signature provider of Linux: a USB key (or any token) through its PKCS#11
// module, loaded at run time. The provider name is a PKCS#11 URI that names the module
// (module-path), the token, the private key and where its PIN is kept (pin-source).
#pragma once

#include "crypto/sign.h"

namespace platform {

class Pkcs11SignatureProvider : public crypto::SignatureProvider {
public:
    // Opening the module, the token's session and logging in with the PIN is what
    // acquiring a context means here.
    std::unique_ptr<crypto::ProviderContext> acquireContext(const std::string& providerName) override;
};

}  // namespace platform
