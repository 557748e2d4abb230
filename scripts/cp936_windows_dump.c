/* SPDX-License-Identifier: MIT
 * Prints, for every UTF-16 unit, what WideCharToMultiByte(936, 0, ...) makes of it:
 * "UUUU CODE" in hexadecimal, or "UUUU -" for the default character. Run under Wine by
 * scripts/gen-cp936-windows.sh. */
#include <stdio.h>
#include <windows.h>

int main(void) {
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        WCHAR unit = (WCHAR)u;
        char code[4];
        BOOL defaulted = FALSE;
        int n = WideCharToMultiByte(936, 0, &unit, 1, code, sizeof code, NULL, &defaulted);
        printf("%04X ", u);
        if (n <= 0 || defaulted) {
            printf("-\n");
            continue;
        }
        for (int i = 0; i < n; ++i) printf("%02X", (unsigned char)code[i]);
        printf("\n");
    }
    return 0;
}
