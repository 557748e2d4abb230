// SPDX-License-Identifier: MIT
// The DES block cipher (FIPS 46-3).
#pragma once

#include <cstddef>
#include <cstdint>

namespace crypto {

// The 16 round keys, split as the round function takes them: `even` holds the key
// bits of S1, S3, S5, S7 and `odd` those of S2, S4, S6, S8, one box per byte.
struct DesKeySchedule {
    uint32_t even[16];
    uint32_t odd[16];
};

void desKeySchedule(const unsigned char* key, DesKeySchedule* schedule);

// One block of 8 bytes under a schedule; `in` and `out` may be the same block.
void desEncryptBlock(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out);
void desDecryptBlock(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out);

// `count` consecutive blocks; `in` and `out` may be the same buffer.
void desEncryptBlocks(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out,
                      size_t count);
void desDecryptBlocks(const DesKeySchedule& schedule, const unsigned char* in, unsigned char* out,
                      size_t count);

// One block under an 8-byte key, deriving the schedule on every call.
void desEncryptBlock(const unsigned char* in, const unsigned char* key, unsigned char* out);
void desDecryptBlock(const unsigned char* in, const unsigned char* key, unsigned char* out);

}  // namespace crypto
