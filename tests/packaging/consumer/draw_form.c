/* SPDX-License-Identifier: MIT */
/* A host of the installed libraries, in C89 (and as C++): draws the group form of
   the record file argv[1] into the page file argv[2], makes the code image of a
   text, and checks the sizes the header promises. */
#include <harlune/harlune.h>
#include <tavelock/tavelock.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int fail(const char* what) {
    fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

static char* readRecord(const char* path) {
    FILE* in = fopen(path, "rb");
    char* text;
    long size;
    if (!in) return NULL;
    fseek(in, 0, SEEK_END);
    size = ftell(in);
    fseek(in, 0, SEEK_SET);
    text = (char*)calloc((size_t)size + 1, 1);
    if (text && fread(text, 1, (size_t)size, in) != (size_t)size) {
        free(text);
        text = NULL;
    }
    fclose(in);
    return text;
}

int main(int argc, char** argv) {
    static const uint16_t hello[] = {'H', 'e', 'l', 'l', 'o'};
    uint16_t* image = NULL;
    HarluneDC dc;
    const char* result;
    char* record;

    if (argc != 3) return fail("usage: draw_form RECORD_FILE PAGE_FILE");
    if (HARLUNE_ENCRYPTED_SIZE(0) != 8 || HARLUNE_ENCRYPTED_SIZE(13) != 16 || HARLUNE_ENCRYPTED_SIZE(16) != 24)
        return fail("HARLUNE_ENCRYPTED_SIZE");
    if (strcmp(GetErrorMessage("-201"), "0") == 0 || strcmp(GetErrorMessage("7"), "0") != 0)
        return fail("GetErrorMessage");

    record = readRecord(argv[1]);
    if (!record) return fail("cannot read the record");
    dc = HarluneCreateSurface(argv[2], 600);
    if (!dc) return fail("HarluneCreateSurface");
    result = DrawGroupTable(record, dc);
    free(record);
    if (strcmp(result, "0") != 0) {
        HarluneFinishSurface(dc, 0);
        return fail("DrawGroupTable");
    }
    if (HarluneFinishSurface(dc, 1) != 0) return fail("HarluneFinishSurface");

    if (tavelock_get_code_image(hello, 5, &image) != TAVELOCK_OK || !image) return fail("tavelock_get_code_image");
    /* "0," and a BMP file in base64, which begins "Qk" ("BM"). */
    if (image[0] != '0' || image[1] != ',' || image[2] != 'Q' || image[3] != 'k') return fail("code image text");
    tavelock_free(image);
    printf("drew %s\n", argv[2]);
    return 0;
}
