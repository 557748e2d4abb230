/* SPDX-License-Identifier: MIT */
/* A host built with Microsoft's toolchain conventions (clang for the MSVC target,
   lld-link, no C runtime) against the distribution's Harlune.lib: it exits with 0
   when GetErrorMessage, reached through the import library, gives the message of
   -201 (GBK "数据太长，组织二维码失败"). */
__declspec(dllimport) const char* __stdcall GetErrorMessage(const char* code);
__declspec(dllimport) void __stdcall ExitProcess(unsigned code);

void start(void) {
    static const char expected[] = "\xca\xfd\xbe\xdd\xcc\xab\xb3\xa4\xa3\xac\xd7\xe9\xd6\xaf\xb6\xfe\xce\xac\xc2\xeb"
                                   "\xca\xa7\xb0\xdc";
    const char* message = GetErrorMessage("-201");
    unsigned i;
    for (i = 0; i < sizeof expected; ++i)
        if (message[i] != expected[i]) ExitProcess(1);
    ExitProcess(0);
}
