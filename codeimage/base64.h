// SPDX-License-Identifier: MIT
// The component's own base64 coders: the RFC 4648 alphabet with "=" padding. The
// decoder takes whole groups of four characters only and reads every character outside
// the alphabet, "=" included, as the value 0.
#pragma once

#include <cstddef>

namespace codeimage {

// The number of characters that encode `length` bytes: 4 * ((length + 2) / 3).
constexpr size_t base64Length(size_t length) { return 4 * ((length + 2) / 3); }

// Writes base64Length(length) characters, without a terminating zero, and stores
// their count in *outLength. Returns 0.
int encodeBase64(const unsigned char* bytes, int length, char* out, int* outLength);

// The same characters as UTF-16 units, straight into a text of that kind.
void encodeBase64(const unsigned char* bytes, size_t length, char16_t* out);

// Decodes the first `length` characters of `text` into `out`, which holds at least
// `length` bytes. Returns the number of bytes written (3 * length / 4), or -1 when
// `length` is not a multiple of 4: then `out` holds just the character '0'.
int decodeBase64Groups(unsigned char* out, const char* text, int length);

// 0 to 63 for a character of the alphabet, 0 for any other.
int base64Value(char c);

}  // namespace codeimage
