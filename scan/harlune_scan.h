/* SPDX-License-Identifier: MIT */
/* Harlune scan intake (Linux, libharlune_scan.so): the record read back from the PDF417
   symbol of a scanned form page, for hosts that scan.

     HarluneScanResult result;
     if (HarluneReadScanFile("scan.pdf", 1, 0, &result) == HARLUNE_SCAN_READ)
         use(result.text, result.length);   (the record text, GBK)
     HarluneFreeScanResult(&result);

   Every call fills the result, whatever its status, and the result is freed with
   HarluneFreeScanResult. The calls may run on several threads at once. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef enum HarluneScanStatus {
    HARLUNE_SCAN_READ = 0,       /* the record is in text */
    HARLUNE_SCAN_NO_SYMBOL = 1,  /* the page has no PDF417 symbol */
    HARLUNE_SCAN_UNREADABLE = 2, /* a symbol was found but could not be decoded */
    HARLUNE_SCAN_ERROR = 3       /* no page to read, or a symbol that holds no record: see message */
} HarluneScanStatus;

typedef struct HarluneScanResult {
    int status;           /* a HarluneScanStatus, also the call's return value */
    unsigned char* text;  /* READ: the record text as the symbol holds it, zero-terminated; else NULL */
    size_t length;        /* its length in bytes, without the terminating zero */
    int isPersonRecord;   /* READ: 1 for a person record, 0 for a group record */
    char* message;        /* ERROR: why, in UTF-8; else NULL */
} HarluneScanResult;

/* Page `page` (from 1) of a scan file: PNG, JPEG, BMP, GIF, TIFF (any frame) or PDF
   (rendered at pdfDpi, 0 for 300). */
int HarluneReadScanFile(const char* path, int page, int pdfDpi, HarluneScanResult* result);

/* The same for the file's bytes in memory. */
int HarluneReadScanImage(const unsigned char* bytes, size_t size, int page, int pdfDpi, HarluneScanResult* result);

/* A page already in memory as 8-bit grey pixels (0 black), rows `stride` bytes apart. */
int HarluneReadScanPixels(const unsigned char* grey, int width, int height, int stride, HarluneScanResult* result);

/* Frees what a result holds and empties it; a NULL result or an empty one is fine. */
void HarluneFreeScanResult(HarluneScanResult* result);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
