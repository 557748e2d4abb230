// SPDX-License-Identifier: MIT
// Harlune's base64 decoder (RFC 4648 alphabet) for record payloads and picture texts.
// It is lenient: every byte outside the alphabet ("=", line breaks, "|", bytes of 0x80
// and above) is skipped, and an incomplete last group gives what bits it has.
#pragma once

namespace forms {

// Decodes `length` bytes of `text` into `out` and returns the number of bytes written;
// 0, writing nothing, when text or out is null or length is 0 or less. `out` must hold
// base64DecodedSize(length) bytes.
int base64Decode(const char* text, int length, unsigned char* out);

// (length + 3) / 4 * 3: the most bytes base64Decode writes for `length` input bytes
// (0 for a negative length). Callers allocate one zero byte more, so that the decoded
// bytes are always followed by a zero.
int base64DecodedSize(int length);

}  // namespace forms
