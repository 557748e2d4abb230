// SPDX-License-Identifier: MIT
// Decrypt of any bytes: the export under the configured key text, and the buffer
// function under any key. Both stay within len - 1 output bytes and agree.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crypto/des_ecb.h"
#include "forms/harlune.h"

namespace {

const char kKeyText[] = "20261224fuzzing!";

// The size Decrypt promises to stay within; exactly sized, so that ASan sees more.
std::vector<unsigned char> roomFor(int len) { return std::vector<unsigned char>(size_t(len > 1 ? len - 1 : 0)); }

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static std::string path = "/tmp/harlune-fuzz-decrypt-" + std::to_string(long(getpid())) + ".ini";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return 0;
    std::fprintf(f, "[harlune]\ndesKeyText=%s\n", kKeyText);
    std::fclose(f);
    setenv("HARLUNE_CONFIG", path.c_str(), 1);
    std::atexit([] { std::remove(path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const int len = int(size);

    // The export, as a host calls it.
    std::vector<unsigned char> dst = roomFor(len);
    int n = Decrypt(data, len, dst.empty() ? nullptr : dst.data());
    if (dst.empty()) {
        // No room at all: only a 0 result, or a refusal of the null buffer, is sound.
        check(n == 0 || n == -1);
    } else {
        check(n >= 0 && n <= len - 1 && (len >= 8 || n == 0));
        std::vector<unsigned char> same = roomFor(len);
        check(crypto::desEcbDecrypt(reinterpret_cast<const unsigned char*>(kKeyText), data, len, same.data()) == n);
        check(n == 0 || std::memcmp(same.data(), dst.data(), size_t(n)) == 0);
    }

    // Any key: the first 8 bytes; what comes back, Encrypt turns into the same again.
    if (size < 8) return 0;
    const int rest = len - 8;
    std::vector<unsigned char> plain = roomFor(rest);
    int m = crypto::desEcbDecrypt(data, data + 8, rest, plain.empty() ? nullptr : plain.data());
    check(m >= 0 && m <= (rest > 0 ? rest - 1 : 0));
    std::vector<unsigned char> again(size_t(crypto::desEcbEncryptedLength(m)));
    crypto::desEcbEncrypt(data, plain.data(), m, again.data());
    std::vector<unsigned char> back(again.size());
    check(crypto::desEcbDecrypt(data, again.data(), int(again.size()), back.data()) == m);
    check(m == 0 || std::memcmp(back.data(), plain.data(), size_t(m)) == 0);
    return 0;
}
