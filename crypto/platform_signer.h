// SPDX-License-Identifier: MIT
// The signature provider of the platform the library is built for: CryptoAPI on
// Windows, PKCS#11 elsewhere. The build links exactly one backend that defines it.
#pragma once

#include "crypto/sign.h"

namespace platform {

crypto::SignatureProvider& signatureProvider();

}  // namespace platform
