/* SPDX-License-Identifier: MIT */
/* libtavelock: the two code image methods of Tavelock, for C and C++ programs on Linux.
 * Texts are UTF-16 (host byte order). The argument holds `length` units and is used up
 * to its first NUL unit; a null argument counts as empty. The multibyte text that is
 * encoded is its GBK (code page 936) form.
 *
 * On TAVELOCK_OK, *codeImage is a new zero-terminated result text: "0," followed by a
 * base64 BMP picture of the symbol, or the encoder's status alone ("1": the text does
 * not fit into one symbol). Free it with tavelock_free. On failure *codeImage is null. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

enum {
    TAVELOCK_OK = 0,
    TAVELOCK_E_POINTER = 1,     /* codeImage is null */
    TAVELOCK_E_OUTOFMEMORY = 2,
    TAVELOCK_E_UNEXPECTED = 3   /* an internal failure that has no code of its own */
};

int tavelock_get_code_image(const uint16_t* oriData, size_t length, uint16_t** codeImage);
int tavelock_get_code_image_b(const uint16_t* base64OriData, size_t length, uint16_t** codeImage);
void tavelock_free(uint16_t* codeImage);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
