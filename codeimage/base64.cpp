// SPDX-License-Identifier: MIT
#include "codeimage/base64.h"

namespace codeimage {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

int encodeBase64(const unsigned char* bytes, int length, char* out, int* outLength) {
    char* start = out;
    int i = 0;
    for (; length - i >= 3; i += 3) {
        unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        *out++ = kAlphabet[b0 >> 2];
        *out++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *out++ = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        *out++ = kAlphabet[b2 & 63];
    }
    if (length - i == 1) {
        unsigned b0 = bytes[i];
        *out++ = kAlphabet[b0 >> 2];
        *out++ = kAlphabet[(b0 & 3) << 4];
        *out++ = '=';
        *out++ = '=';
    } else if (length - i == 2) {
        unsigned b0 = bytes[i], b1 = bytes[i + 1];
        *out++ = kAlphabet[b0 >> 2];
        *out++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *out++ = kAlphabet[(b1 & 15) << 2];
        *out++ = '=';
    }
    *outLength = int(out - start);
    return 0;
}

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
