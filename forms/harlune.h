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

/* Threads. Every export may be called from any thread.
   - DrawPersonTable and DrawGroupTable keep the fields of a record for the next
     one (a record without pictures draws those of the record before). On a caller's
     device context (and on a Linux surface made without HARLUNE_SURFACE_OWN_RECORD)
     they share the library's one record: calls from several threads wait for each
     other and run one at a time, each on the fields the calls before it left.
   - On Linux, a surface made with HARLUNE_SURFACE_OWN_RECORD has a record of its
     own: draws on different such surfaces run at the same time, without waiting.
   - One device context or surface is used by one thread at a time.
   - GetErrorMessage, Encrypt, Decrypt and Sign keep no shared state and may run at
     any time. The message sink is called on the drawing thread, so from several
     threads at once when surfaces are drawn at once. */

#ifdef __cplusplus
extern "C" {
#endif
#if !defined(_WIN32)
#pragma GCC visibility push(default)
#endif

/* Texts. Every text passed to or returned by these functions is a zero-terminated
   byte string in GBK (code page 936), records and result texts alike; the Linux
   message sink alone speaks UTF-8. Windows hosts drawing text with the ANSI
   functions run under code page 936 (a Simplified-Chinese system) to see it right.

   Result texts of the form functions are constants owned by the library, valid
   while it is loaded; never change or free them:
     "0"     success (and GetErrorMessage's answer for every code but -201)
     "-201"  the form was not drawn: the record does not fit into one PDF417 symbol,
             or the symbol's image could not be put on the device (nothing of the
             form is drawn then)
   Both export names are plain (undecorated); on 32-bit Windows they are
   __stdcall (WINAPI), as HARLUNE_CALL declares them. */

/* Draws the person form "因公护照申请表" of `record` on `dc`.
   record: an application record (a person record: type code "2", "|", the base64
     payload, "|", and optionally "$" with the photo, signature and identity-card
     pictures in base64, "|"-separated); see docs/record-format.md. The record is
     copied; the caller's text is never written. Its text up to the first "$" is
     what the form's PDF417 symbol carries.
   dc: the device to draw on, owned by the caller and never released. The layout is
     in device units of a 600-dpi page (A4: 4754 x 6807 units of printable area);
     on Windows give a printer page (or a DC set up as one) of 600 dots per inch,
     fonts are sized from its vertical resolution.
   Returns "0" or "-201" (a null record gives "-201"). A picture that cannot be
   loaded (bytes that are no picture, or a header claiming more than 50 million
   pixels, the library's limit) is left out silently, without changing the result;
   when memory for a picture cannot be had, a message says so (on Windows a modal
   message box, which waits for the user; on Linux the message sink). An image of
   the symbol that cannot be drawn is told the same way. */
const char* HARLUNE_CALL DrawPersonTable(const char* record, HarluneDC dc);

/* Draws the group form "因公团组信息表"; the same rules, except that the symbol
   carries the whole record, picture tail included. */
const char* HARLUNE_CALL DrawGroupTable(const char* record, HarluneDC dc);

/* The message of a result code: for a code text that reads as -201 (leading white
   space, a sign and digits; anything after the digits is ignored) the GBK text
   "数据太长，组织二维码失败" (data too long for the symbol); for every other code,
   a null code included, "0". */
const char* HARLUNE_CALL GetErrorMessage(const char* code);

/* The ciphertext size of Encrypt for n plain bytes: (n / 8 + 1) * 8, i.e. n rounded
   up to whole 8-byte blocks, plus one block when n is already a multiple of 8.
   Allocate this much for dst; n bytes are not enough. */
#define HARLUNE_ENCRYPTED_SIZE(n) (((n) / 8 + 1) * 8)

/* DES in electronic-codebook mode under the installation's key text (the settings'
   desKeyText, 16 characters of which the first 8 are the key), the data padded
   with one byte 0x80 and zero bytes to a whole block (padding is always added).
   Encrypt writes HARLUNE_ENCRYPTED_SIZE(len) bytes to dst and returns that number.
   Decrypt decrypts the whole blocks of src (a trailing partial block is ignored),
   cuts the result at its last byte 0x80 and writes the bytes before it to dst (room
   for len - 1 bytes is enough); it returns their number, 0 when there is no 0x80.
   dst may be the buffer that holds src. Both return -1 and write nothing when no
   valid key text is configured, for a negative len, a null dst, or a null src with
   len > 0 (Encrypt also for len > INT_MAX - 8). */
int HARLUNE_CALL Encrypt(const unsigned char* src, int len, unsigned char* dst);
int HARLUNE_CALL Decrypt(const unsigned char* src, int len, unsigned char* dst);

/* The most bytes Sign writes: a signature of up to 129 bytes (an RSA key of up to
   1024 bits) and a serial number of up to 50. */
#define HARLUNE_SIGN_MAX_SIZE 179

/* Signs the SHA-1 digest of the `count` bytes at `data` with the signature key of
   the USB key (Windows: the CryptoAPI provider named by cspProviderName, default
   "KTX USBKEY CSP V2.0"; Linux: the PKCS#11 key its URI names) and writes to dst
   (room for HARLUNE_SIGN_MAX_SIZE bytes) the signature bytes as the provider gives
   them, immediately followed by the content bytes of the key certificate's serial
   number (big-endian, a leading zero byte kept), with no separator. Returns the
   number of bytes written, or a negative code, writing nothing:
     -1            bad arguments (negative count, null dst, null data with count > 0)
     -101 .. -105  acquiring the provider, getting the signature key, creating the
                   hash, setting its value, signing, in this order
     -8801 .. -8804  reading the certificate: acquiring the provider, getting the
                   key, reading the certificate, releasing the provider
     -8805         the certificate has no serial number where expected
     -8806         the serial number is longer than 50 bytes */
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
   means 600. Returns NULL for an unknown extension, a dpi outside 1 to 2400, or a
   settings file that is there but cannot be read (a folder, a FIFO, no permission).
   A PNG page holds its dots in memory while it is drawn, 4 bytes each: 129 MB at
   600 dpi, 518 MB at 1200, 2.07 GB at 2400 (and its PNG file when finished).
   Fonts: the faces "黑体" and "宋体" are drawn with Noto Sans CJK SC and Noto Serif CJK
   SC; the settings' fontMap keys change that (fontMap.宋体 = FAMILY in the [harlune]
   section). Nothing is written before HarluneFinishSurface. The surface's forms
   use the library's one record (see Threads above). */
HarluneDC HARLUNE_CALL HarluneCreateSurface(const char* path, int dpi);

/* Options of HarluneCreateSurfaceEx, or-ed together. */
/* The surface has a record of its own, made empty with it and freed with it: its
   draws neither see nor change the fields of other surfaces' records, and they run
   at the same time as draws on other surfaces. */
#define HARLUNE_SURFACE_OWN_RECORD 0x1u

/* HarluneCreateSurface with options; NULL also for an unknown option bit. */
HarluneDC HARLUNE_CALL HarluneCreateSurfaceEx(const char* path, int dpi, unsigned int options);

/* Ends the page drawn so far and starts a blank page on the same surface. A PDF
   holds all its pages and embeds each font once, subset over all of them; PNG and
   SVG pages are files of their own: a surface of one page writes its path, one of
   N > 1 pages writes the path with "-K" before the extension, K from 1 to N with
   as many digits as N ("job.png", 12 pages: "job-01.png" ... "job-12.png").
   0 on success, -1 when the page could not be ended: the surface can then only be
   finished without saving. */
int HARLUNE_CALL HarluneNewPage(HarluneDC dc);

/* Writes the pages to their files when save is non-zero, and frees the surface.
   Each file appears whole or not at all: it is written under a temporary name in
   the same folder, synced and renamed over the path. A symbolic link is followed
   (the file it names is replaced, the link stays); a device or FIFO is written in
   place. 0 on success (or when not saving), -1 when the files could not be written;
   then every file that was at those paths is as it was, and no new one is left. */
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
