// SPDX-License-Identifier: MIT
// libFuzzer target of base64Decode: it writes no more than base64DecodedSize promises
// (the buffer is exactly that long), as many bytes as the alphabet characters give,
// and it undoes the standard encoding of the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/base64_decoder.h"
#include "tests/forms/record_test_support.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

int alphabetCount(const char* text, size_t size) {
    int count = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        count += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const int length = int(size);
    std::vector<unsigned char> out(size_t(forms::base64DecodedSize(length)));
    const int written = forms::base64Decode(text, length, out.data());
    const int values = alphabetCount(text, size);
    static const int tail[4] = {0, 0, 1, 2};
    check(written == values / 4 * 3 + tail[values % 4]);

    const std::string bytes(text, size);
    const std::string coded = recordtest::base64(bytes, size % 80);
    std::vector<unsigned char> back(size_t(forms::base64DecodedSize(int(coded.size()))));
    const int n = forms::base64Decode(coded.data(), int(coded.size()), back.data());
    check(std::string(reinterpret_cast<const char*>(back.data()), size_t(n)) == bytes);
    return 0;
}
