/* SPDX-License-Identifier: MIT */
/* Harlune: the exported functions, for C and C++ hosts. */
#pragma once

#if defined(_WIN32)
#include <windows.h>
#define HARLUNE_CALL WINAPI
typedef HDC HarluneDC;
#else
#define HARLUNE_CALL
/* Outside Windows a device context is one of the library's own drawing surfaces. */
typedef struct HarluneDeviceContext* HarluneDC;
#endif

#ifdef __cplusplus
extern "C" {
#endif
#if !defined(_WIN32)
#pragma GCC visibility push(default)
#endif

/* Result texts are constants owned by the library: "0" or "-201". */
const char* HARLUNE_CALL DrawPersonTable(const char* record, HarluneDC dc);
const char* HARLUNE_CALL DrawGroupTable(const char* record, HarluneDC dc);
const char* HARLUNE_CALL GetErrorMessage(const char* code);

/* DES-ECB under the configured key text; -1 when no valid key text is configured. */
int HARLUNE_CALL Encrypt(const unsigned char* src, int len, unsigned char* dst);
int HARLUNE_CALL Decrypt(const unsigned char* src, int len, unsigned char* dst);

/* Signature of the data's SHA-1 digest by the USB key, then its certificate's serial. */
int HARLUNE_CALL Sign(const unsigned char* data, int count, unsigned char* dst);

#if !defined(_WIN32)
#pragma GCC visibility pop
#endif
#ifdef __cplusplus
}
#endif
