// SPDX-License-Identifier: MIT
// GetCodeImage of Tavelock.dll (through its class object, as a COM client calls it)
// against the system's base64 (CryptBinaryToStringW) of the same BMP bytes, for the
// largest symbol and a 100-character text, and the allocation of an answer's BSTR alone
// (SysAllocStringLen and SysFreeString), which every answer pays; for running under Wine:
//   cmake/wine-run.sh win64 build/windows-x64/bench/code_image_bench_win.exe
// Google Benchmark has no MinGW build here, so the program times itself: the median
// of 5 rounds of at least 0.3 s of the thread's CPU time each, in microseconds per call.
#include "bench/codeimage/code_image_texts.h"
#include "codeimage/base64.h"
#include "tavelock_idl.h"

#include <windows.h>
#include <oleauto.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using codeimagebench::LARGEST_ANSWER;

// The thread's CPU time: on a shared machine, waiting for a core is not the call's.
double secondsNow() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) { return double(uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime) * 1e-7; };
    return seconds(kernel) + seconds(user);
}

template <class Call>
double microsecondsPerCall(Call call) {
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        long calls = 0;
        const double start = secondsNow();
        double elapsed = 0;
        do {
            for (int i = 0; i < 16; ++i) call();
            calls += 16;
            elapsed = secondsNow() - start;
        } while (elapsed < 0.3);
        rounds.push_back(1e6 * elapsed / double(calls));
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[2];
}

}  // namespace

int main() {
    HMODULE dll = LoadLibraryW(L"Tavelock.dll");
    auto getClassObject = dll ? reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
                                    reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")))
                              : nullptr;
    if (!getClassObject || FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "cannot load Tavelock.dll beside this program\n");
        return 1;
    }
    IClassFactory* factory = nullptr;
    ICCodeGene* gene = nullptr;
    if (FAILED(getClassObject(CLSID_CCodeGene, IID_IClassFactory, reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateInstance(nullptr, IID_ICCodeGene, reinterpret_cast<void**>(&gene)))) {
        std::fprintf(stderr, "no CCodeGene object\n");
        return 1;
    }
    factory->Release();

    struct Case {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"largest", codeimagebench::mixedText<wchar_t>(codeimagebench::LARGEST_TEXT_LENGTH, codeimagebench::LARGEST_TEXT_LETTERS)},
        {"text100", codeimagebench::mixedText<wchar_t>(100, codeimagebench::TEXT100_LETTERS)},
    };
    std::printf("%-10s %10s %14s %10s %8s %12s\n", "text", "bmp bytes", "GetCodeImage", "base64", "ratio", "answer BSTR");
    for (const Case& c : cases) {
        BSTR argument = SysAllocStringLen(c.text.data(), UINT(c.text.size()));
        BSTR answer = nullptr;
        if (FAILED(gene->GetCodeImage(argument, &answer)) || SysStringLen(answer) < 2) return 1;
        if (std::string(c.name) == "largest" && SysStringLen(answer) != LARGEST_ANSWER) {
            std::fprintf(stderr, "the text no longer makes the largest symbol\n");
            return 1;
        }
        const std::string imageText(answer + 2, answer + SysStringLen(answer));
        SysFreeString(answer);
        std::vector<unsigned char> bmp(imageText.size());
        const int decoded = codeimage::decodeBase64Groups(bmp.data(), imageText.data(), int(imageText.size()));
        bmp.resize(size_t(decoded) - (imageText.size() - imageText.find_last_not_of('=') - 1));

        const double ours = microsecondsPerCall([&] {
            BSTR out = nullptr;
            gene->GetCodeImage(argument, &out);
            SysFreeString(out);
        });
        std::vector<wchar_t> coded(imageText.size() + 3);
        const double system = microsecondsPerCall([&] {
            DWORD length = DWORD(coded.size());
            CryptBinaryToStringW(bmp.data(), DWORD(bmp.size()), CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF,
                                 coded.data(), &length);
        });
        const UINT answerLength = UINT(imageText.size() + 2);
        const double bstr = microsecondsPerCall([&] { SysFreeString(SysAllocStringLen(nullptr, answerLength)); });
        std::printf("%-10s %10zu %11.1f us %7.1f us %7.2fx %9.1f us\n", c.name, bmp.size(), ours, system, ours / system,
                    bstr);
        SysFreeString(argument);
    }
    gene->Release();
    CoUninitialize();
    return 0;
}
