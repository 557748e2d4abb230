// SPDX-License-Identifier: MIT
#include "forms/base64_decoder.h"

#include <array>
#include <cstdint>

namespace forms {
namespace {

constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> makeAlphabet() {
    std::array<int, 256> values{};
    for (int& v : values) v = kNotInAlphabet;
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(letters[i])] = i;
    return values;
}

constexpr std::array<int, 256> kAlphabet = makeAlphabet();

}  // namespace

int base64Decode(const char* text, int length, unsigned char* out) {
    if (!text || !out || length <= 0) return 0;
    std::uint32_t bits = 0;
    int pending = 0;
    int written = 0;
    for (int i = 0; i < length; ++i) {
        // Whole groups of four alphabet characters, the bulk of a picture's text, at once.
        while (pending == 0 && i + 4 <= length) {
            const int a = kAlphabet[static_cast<unsigned char>(text[i])];
            const int b = kAlphabet[static_cast<unsigned char>(text[i + 1])];
            const int c = kAlphabet[static_cast<unsigned char>(text[i + 2])];
            const int d = kAlphabet[static_cast<unsigned char>(text[i + 3])];
            if ((a | b | c | d) < 0) break;
            const std::uint32_t group = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | std::uint32_t(d);
            out[written++] = static_cast<unsigned char>(group >> 16);
            out[written++] = static_cast<unsigned char>(group >> 8);
            out[written++] = static_cast<unsigned char>(group);
            i += 4;
        }
        if (i >= length) break;
        const int value = kAlphabet[static_cast<unsigned char>(text[i])];
        if (value == kNotInAlphabet) continue;
        bits = (bits << 6) | std::uint32_t(value);
        if (++pending == 4) {
            out[written++] = static_cast<unsigned char>(bits >> 16);
            out[written++] = static_cast<unsigned char>(bits >> 8);
            out[written++] = static_cast<unsigned char>(bits);
            bits = 0;
            pending = 0;
        }
    }
    if (pending == 3) {
        out[written++] = static_cast<unsigned char>(bits >> 10);
        out[written++] = static_cast<unsigned char>(bits >> 2);
    } else if (pending == 2) {
        out[written++] = static_cast<unsigned char>(bits >> 4);
    }
    return written;
}

int base64DecodedSize(int length) {
    if (length <= 0) return 0;
    // (length + 3) / 4 * 3, without the overflow of length + 3 near INT_MAX.
    return (length / 4 + (length % 4 != 0)) * 3;
}

}  // namespace forms
