// SPDX-License-Identifier: MIT
// Decrypt of any bytes under any key: stays within len - 1 output bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "crypto/des_ecb.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 8 || size > (1 << 20)) return 0;
    const unsigned char* key = data;
    const unsigned char* src = data + 8;
    const int len = int(size - 8);
    // Exactly the room Decrypt is promised, so that a write beyond it shows.
    std::vector<unsigned char> dst(size_t(len > 0 ? len - 1 : 0));
    int n = crypto::desEcbDecrypt(key, src, len, dst.empty() ? nullptr : dst.data());
    if (n < 0 || n > (len > 0 ? len - 1 : 0) || (len < 8 && n != 0)) std::abort();

    // What Decrypt gives back, Encrypt turns into the same bytes again.
    std::vector<unsigned char> again(size_t(crypto::desEcbEncryptedLength(n)));
    crypto::desEcbEncrypt(key, dst.data(), n, again.data());
    std::vector<unsigned char> back(again.size());
    if (crypto::desEcbDecrypt(key, again.data(), int(again.size()), back.data()) != n) std::abort();
    if (n > 0 && std::memcmp(back.data(), dst.data(), size_t(n)) != 0) std::abort();
    return 0;
}
