// SPDX-License-Identifier: MIT
// Processors without SHA instructions that we know of: the portable form only.
#include "crypto/sha1_blocks.h"

namespace crypto {

Sha1Blocks sha1BlocksAccelerated() { return nullptr; }

}  // namespace crypto
