// SPDX-License-Identifier: MIT
// The SHA-1 compression function over whole 64-byte blocks, in two forms.
#pragma once

#include <cstddef>
#include <cstdint>

namespace crypto {

using Sha1Blocks = void (*)(uint32_t state[5], const unsigned char* blocks, size_t count);

// Plain C++; `scratch` holds the message schedule.
void sha1BlocksPortable(uint32_t state[5], uint32_t scratch[16], const unsigned char* blocks,
                        size_t count);

// The CPU's SHA instructions, or null when this CPU or this build has none.
Sha1Blocks sha1BlocksAccelerated();

}  // namespace crypto
