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
/* Also -1, writing nothing, for a negative length or a null buffer. */
int HARLUNE_CALL Encrypt(const unsigned char* src, int len, unsigned char* dst);
int HARLUNE_CALL Decrypt(const unsigned char* src, int len, unsigned char* dst);

/* Signature of the data's SHA-1 digest by the USB key, then its certificate's serial. */
/* Returns the bytes written (at most 179) or a negative code, writing nothing:
   -101 to -105 by signing step, -8801 to -8806 reading the certificate's serial,
   -1 for bad arguments. */
int HARLUNE_CALL Sign(const unsigned char* data, int count, unsigned char* dst);

#if !defined(_WIN32)
/* Linux hosts draw on pages of the library's own, one form per page:
     HarluneDC dc = HarluneCreateSurface("form.pdf", 600);
     if (dc && strcmp(DrawPersonTable(record, dc), "0") == 0) HarluneFinishSurface(dc, 1);
     else HarluneFinishSurface(dc, 0);
   A document of several pages starts each page after the first with HarluneNewPage.
   The format follows the path's extension: ".pdf" (an A4 page with the printable
   area centred, vector text, fonts embedded), ".png" (the printable area, one pixel
   per dot: 4754 x 6807 at 600 dpi) or ".svg". dpi is the device's resolution; 0
   means 600. Returns NULL for an unknown extension or a dpi outside 1 to 2400.
   Fonts: the faces "黑体" and "宋体" are drawn with Noto Sans CJK SC and Noto Serif CJK
   SC; the settings' fontMap keys change that (fontMap.宋体 = FAMILY in the [harlune]
   section). Nothing is written before HarluneFinishSurface. */
HarluneDC HARLUNE_CALL HarluneCreateSurface(const char* path, int dpi);

/* Ends the page drawn so far and starts a blank page on the same surface. A PDF
   holds all its pages and embeds each font once, subset over all of them; PNG and
   SVG pages are files of their own: a surface of one page writes its path, one of
   N > 1 pages writes the path with "-K" before the extension, K from 1 to N with
   as many digits as N ("job.png", 12 pages: "job-01.png" ... "job-12.png").
   0 on success, -1 when the page could not be ended: the surface can then only be
   finished without saving. */
int HARLUNE_CALL HarluneNewPage(HarluneDC dc);

/* Writes the pages to their files when save is non-zero, and frees the surface.
   Each file appears whole or not at all (written under a temporary name in the same
   folder, then renamed). 0 on success (or when not saving), -1 when the files could
   not be written; then none of them is left. */
int HARLUNE_CALL HarluneFinishSurface(HarluneDC dc, int save);

/* The library's error messages (a picture or barcode image that cannot be loaded)
   go to the sink, as UTF-8 texts; caption is "" for the default caption. NULL
   restores the default, standard error. Nothing waits for the user. */
typedef void (*HarluneMessageSink)(const char* caption, const char* text, void* context);
void HARLUNE_CALL HarluneSetMessageSink(HarluneMessageSink sink, void* context);
#endif

#if !defined(_WIN32)
#pragma GCC visibility pop
#endif
#ifdef __cplusplus
}
#endif
