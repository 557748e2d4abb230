// SPDX-License-Identifier: MIT
// The signature provider of Windows: the USB key's cryptographic service provider,
// named by cspProviderName, through CryptoAPI.
#pragma once

#include "crypto/sign.h"

namespace platform {

class CryptoApiSignatureProvider : public crypto::SignatureProvider {
public:
    // The provider's default key container, PROV_RSA_FULL, no flags: the provider may
    // ask the user for the PIN.
    std::unique_ptr<crypto::ProviderContext> acquireContext(const std::string& providerName) override;
};

}  // namespace platform
