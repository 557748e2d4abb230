// SPDX-License-Identifier: MIT
// Hexadecimal texts for test vectors.
#pragma once

#include <string>
#include <vector>

namespace testing_hex {

inline std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string toHex(const unsigned char* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

inline std::string toHex(const std::vector<unsigned char>& v) { return toHex(v.data(), v.size()); }

}  // namespace testing_hex
