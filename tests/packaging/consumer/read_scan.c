/* SPDX-License-Identifier: MIT */
/* A host of the installed scan intake, in C89: writes the record that page 1 of the
   scan file argv[1] carries to standard output; exit status 1 when it is not read. */
#include <harlune/harlune_scan.h>

#include <stdio.h>

int main(int argc, char** argv) {
    HarluneScanResult result;
    int status;
    if (argc != 2) return 2;
    status = HarluneReadScanFile(argv[1], 1, 0, &result);
    if (status == HARLUNE_SCAN_READ) fwrite(result.text, 1, result.length, stdout);
    else fprintf(stderr, "FAIL: status %d %s\n", status, result.message ? result.message : "");
    HarluneFreeScanResult(&result);
    return status == HARLUNE_SCAN_READ ? 0 : 1;
}
