// SPDX-License-Identifier: MIT
#include "codeimage/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace codeimage {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit half of a group of three bytes: one look-up and
// one store per two characters.
template <class Char>
using CharPairs = std::array<std::array<Char, 2>, 4096>;

template <class Char>
constexpr CharPairs<Char> makeCharPairs() {
    CharPairs<Char> pairs{};
    for (int v = 0; v < 4096; ++v) pairs[size_t(v)] = {Char(ALPHABET[v >> 6]), Char(ALPHABET[v & 63])};
    return pairs;
}

template <class Char>
constexpr CharPairs<Char> CHAR_PAIRS = makeCharPairs<Char>();

template <class Char>
Char* encodeGroups(const unsigned char* bytes, size_t length, Char* out) {
    const CharPairs<Char>& pairs = CHAR_PAIRS<Char>;
    size_t i = 0;
    for (; length - i >= 3; i += 3) {
        const uint32_t group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        std::memcpy(out, pairs[group >> 12].data(), sizeof(pairs[0]));
        std::memcpy(out + 2, pairs[group & 0xFFF].data(), sizeof(pairs[0]));
        out += 4;
    }
    if (length - i == 1) {
        const unsigned b0 = bytes[i];
        *out++ = Char(ALPHABET[b0 >> 2]);
        *out++ = Char(ALPHABET[(b0 & 3) << 4]);
        *out++ = Char('=');
        *out++ = Char('=');
    } else if (length - i == 2) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1];
        *out++ = Char(ALPHABET[b0 >> 2]);
        *out++ = Char(ALPHABET[((b0 & 3) << 4) | (b1 >> 4)]);
        *out++ = Char(ALPHABET[(b1 & 15) << 2]);
        *out++ = Char('=');
    }
    return out;
}

}  // namespace

int encodeBase64(const unsigned char* bytes, int length, char* out, int* outLength) {
    *outLength = int(encodeGroups(bytes, length > 0 ? size_t(length) : 0, out) - out);
    return 0;
}

void encodeBase64(const unsigned char* bytes, size_t length, char16_t* out) { encodeGroups(bytes, length, out); }

int decodeBase64Groups(unsigned char* out, const char* text, int length) {
    if (length % 4 != 0) {
        out[0] = '0';
        return -1;
    }
    for (int i = 0; i < length; i += 4) {
        unsigned a = base64Value(text[i]), b = base64Value(text[i + 1]);
        unsigned c = base64Value(text[i + 2]), d = base64Value(text[i + 3]);
        *out++ = static_cast<unsigned char>(a << 2 | b >> 4);
        *out++ = static_cast<unsigned char>(b << 4 | c >> 2);
        *out++ = static_cast<unsigned char>(c << 6 | d);
    }
    return 3 * length / 4;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;
}

}  // namespace codeimage
