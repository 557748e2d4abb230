// SPDX-License-Identifier: MIT
// Small helpers for the COM clients of the tests: owned interface pointers and BSTRs,
// and the exports of Tavelock.dll, loaded from the test program's folder.
#pragma once

#include "platform/com/com_ref.h"

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace testsupport {

template <class T>
using Ref = platform::ComRef<T>;

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::wstring& text) : b_(SysAllocStringLen(text.data(), UINT(text.size()))) {}
    ~Bstr() { SysFreeString(b_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR get() const { return b_; }
    BSTR* put() {
        SysFreeString(b_);
        b_ = nullptr;
        return &b_;
    }
    std::wstring text() const { return b_ ? std::wstring(b_, SysStringLen(b_)) : std::wstring(); }

private:
    BSTR b_ = nullptr;
};

struct TavelockDll {
    HMODULE module = nullptr;
    HRESULT(STDAPICALLTYPE* getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(STDAPICALLTYPE* canUnloadNow)() = nullptr;
    HRESULT(STDAPICALLTYPE* registerServer)() = nullptr;
    HRESULT(STDAPICALLTYPE* unregisterServer)() = nullptr;

    // Loads the library beside the test program and finds its four exports.
    bool load() {
        module = LoadLibraryW(L"Tavelock.dll");
        if (!module) return false;
        find(getClassObject, "DllGetClassObject");
        find(canUnloadNow, "DllCanUnloadNow");
        find(registerServer, "DllRegisterServer");
        find(unregisterServer, "DllUnregisterServer");
        return getClassObject && canUnloadNow && registerServer && unregisterServer;
    }

private:
    template <class Fn>
    void find(Fn& fn, const char* name) {
        // Through a plain function pointer type, which any function pointer converts to.
        fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
};

}  // namespace testsupport
