// SPDX-License-Identifier: MIT
#include "crypto/des_ecb.h"

#include <cstring>
#include <vector>

#include "crypto/des.h"

namespace crypto {

int desEcbEncryptedLength(int len) { return (len / 8 + 1) * 8; }

int desEcbEncrypt(const unsigned char* key, const unsigned char* src, int len, unsigned char* dst) {
    const int outLength = desEcbEncryptedLength(len);
    // All input is read before any output is written, so dst may hold the input.
    std::vector<unsigned char> work(size_t(outLength), 0);
    if (len > 0) std::memcpy(work.data(), src, size_t(len));
    work[size_t(len)] = 0x80;

    DesKeySchedule schedule;
    desKeySchedule(key, &schedule);
    desEncryptBlocks(schedule, work.data(), work.data(), size_t(outLength) / 8);

    std::memcpy(dst, work.data(), size_t(outLength));
    return outLength;
}

int desEcbDecrypt(const unsigned char* key, const unsigned char* src, int len, unsigned char* dst) {
    const int whole = len / 8 * 8;
    if (whole == 0) return 0;
    std::vector<unsigned char> work(static_cast<size_t>(whole));

    DesKeySchedule schedule;
    desKeySchedule(key, &schedule);
    desDecryptBlocks(schedule, src, work.data(), size_t(whole) / 8);

    // The padding marker is the last 0x80; nothing after it is checked.
    int plain = whole - 1;
    while (plain >= 0 && work[size_t(plain)] != 0x80) --plain;
    if (plain <= 0) return 0;
    std::memcpy(dst, work.data(), size_t(plain));
    return plain;
}

}  // namespace crypto
