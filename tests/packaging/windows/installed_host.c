/* SPDX-License-Identifier: MIT */
/* A host of an installed Harlune.dll: loads it from the path argv[1] as a host
   does, draws the group form of the record file argv[2] on an enhanced metafile,
   and prints the export's result, the metafile's record count
   and the Encrypt output of argv[3] under the installed Harlune.ini's key, in hex. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef const char*(WINAPI* DrawFn)(const char*, HDC);
typedef int(WINAPI* CryptFn)(const unsigned char*, int, unsigned char*);

static char* readFile(const char* path) {
    FILE* in = fopen(path, "rb");
    char* text;
    long size;
    if (!in) return NULL;
    fseek(in, 0, SEEK_END);
    size = ftell(in);
    fseek(in, 0, SEEK_SET);
    text = (char*)calloc((size_t)size + 1, 1);
    if (text && fread(text, 1, (size_t)size, in) != (size_t)size) text[0] = 0;
    fclose(in);
    return text;
}

int main(int argc, char** argv) {
    HMODULE dll;
    DrawFn drawGroup;
    CryptFn encrypt;
    HDC page;
    HENHMETAFILE drawing;
    RECT frame = {0, 0, 21000, 29700}; /* A4 in 0.01 mm */
    ENHMETAHEADER header;
    const char* result;
    char* record;
    unsigned char out[64];
    int n, i;

    if (argc != 4) return 2;
    dll = LoadLibraryA(argv[1]);
    if (!dll) {
        printf("LoadLibrary failed: %lu\n", (unsigned long)GetLastError());
        return 1;
    }
    drawGroup = (DrawFn)(void (*)(void))GetProcAddress(dll, "DrawGroupTable");
    encrypt = (CryptFn)(void (*)(void))GetProcAddress(dll, "Encrypt");
    record = readFile(argv[2]);
    if (!drawGroup || !encrypt || !record) return 1;

    page = CreateEnhMetaFileA(NULL, NULL, &frame, NULL);
    if (!page) return 1;
    result = drawGroup(record, page);
    drawing = CloseEnhMetaFile(page);
    GetEnhMetaFileHeader(drawing, sizeof header, &header);
    printf("DrawGroupTable %s, %lu records\n", result, (unsigned long)header.nRecords);
    DeleteEnhMetaFile(drawing);

    n = encrypt((const unsigned char*)argv[3], (int)strlen(argv[3]), out);
    printf("Encrypt %d ", n);
    for (i = 0; i < n; ++i) printf("%02x", out[i]);
    printf("\n");
    free(record);
    return 0;
}
