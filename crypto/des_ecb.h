// SPDX-License-Identifier: MIT
// Buffer encryption with DES in electronic-codebook mode and ISO/IEC 9797-1
// padding method 2 (0x80, then zero bytes to a whole block; always added).
#pragma once

namespace crypto {

// The ciphertext length for `len` plain bytes: (len / 8 + 1) * 8.
int desEcbEncryptedLength(int len);

// Encrypts `len` bytes (len >= 0) under the 8-byte key into `dst`, which needs room
// for desEcbEncryptedLength(len) bytes and may overlap `src`. Returns that length.
int desEcbEncrypt(const unsigned char* key, const unsigned char* src, int len, unsigned char* dst);

// Decrypts the whole blocks of `src` and cuts the result at its last byte 0x80.
// Returns the plain length (at most len - 1) and writes that many bytes to `dst`;
// 0, writing nothing, when the decrypted bytes hold no 0x80. A trailing partial
// block is ignored. `dst` may overlap `src`.
int desEcbDecrypt(const unsigned char* key, const unsigned char* src, int len, unsigned char* dst);

}  // namespace crypto
