// SPDX-License-Identifier: MIT
// Tavelock.dll: its exports, its class object, its registration and the state its
// objects share.
#include "codeimage/class_factory.h"
#include "codeimage/module.h"
#include "platform/codepage.h"
#include "platform/com/com_ref.h"
#include "platform/com/load_once.h"
#include "platform/com/registrar_script.h"
#include "platform/com/registry_win32.h"
#include "tavelock_idl.h"

#include <windows.h>

#include <string>

namespace codeimage {
namespace {

constexpr int kRegistrarScriptId = 102;

HINSTANCE moduleInstance = nullptr;
platform::ModuleLock moduleLockCount;
platform::LoadOnce<ITypeInfo*> typeInfo;

CCodeGeneFactory& classObject() {
    static CCodeGeneFactory factory(moduleLockCount);
    return factory;
}

std::wstring modulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(moduleInstance, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string utf8(const std::wstring& text) { return platform::utf16ToUtf8(std::u16string(text.begin(), text.end())); }

// The registry form: upper-case hexadecimal in braces.
std::string registryForm(const GUID& guid) {
    wchar_t text[40];
    StringFromGUID2(guid, text, 40);
    return utf8(text);
}

HRESULT lastError() {
    DWORD error = GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

HRESULT runRegistrarScript(platform::RegistrarMode mode) {
    HRSRC found = FindResourceW(moduleInstance, MAKEINTRESOURCEW(kRegistrarScriptId), L"REGISTRY");
    HGLOBAL loaded = found ? LoadResource(moduleInstance, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return lastError();
    std::string text(bytes, SizeofResource(moduleInstance, found));

    std::wstring path = modulePath();
    if (path.empty()) return lastError();
    const platform::Replacements replacements = {
        {"MODULE", utf8(path)},
        {"CLSID", registryForm(CLSID_CCodeGene)},
        {"LIBID", registryForm(LIBID_TAVELOCKLib)},
    };
    auto script = platform::parseRegistrarScript(text, replacements, nullptr);
    if (!script) return E_UNEXPECTED;
    platform::Win32Registry registry;
    return HRESULT_FROM_WIN32(platform::applyRegistrarScript(*script, registry, mode));
}

// The type library held in the module's resources.
HRESULT loadOwnTypeLibrary(const std::wstring& path, ITypeLib** out) {
    if (path.empty()) return lastError();
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, out);
}

HRESULT registerTypeLibrary() {
    std::wstring path = modulePath();
    platform::ComRef<ITypeLib> library;
    HRESULT hr = loadOwnTypeLibrary(path, library.put());
    if (FAILED(hr)) return hr;
    std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
    return RegisterTypeLib(library.get(), path.data(), folder.data());
}

HRESULT unregisterTypeLibrary() {
    platform::ComRef<ITypeLib> library;
    HRESULT hr = loadOwnTypeLibrary(modulePath(), library.put());
    if (FAILED(hr)) return hr;
    TLIBATTR* attributes = nullptr;
    hr = library->GetLibAttr(&attributes);
    if (SUCCEEDED(hr)) {
        hr = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                               attributes->lcid, attributes->syskind);
        library->ReleaseTLibAttr(attributes);
    }
    return hr;
}

HRESULT firstFailure(HRESULT first, HRESULT second) { return FAILED(first) ? first : second; }

template <class Fn>
HRESULT guarded(Fn fn) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

platform::ModuleLock& moduleLock() { return moduleLockCount; }

HRESULT codeGeneTypeInfo(ITypeInfo** out) {
    ITypeInfo* info = nullptr;
    HRESULT hr = typeInfo.get(info, [](ITypeInfo*& loaded) -> long {
        platform::ComRef<ITypeLib> library;
        HRESULT hr = LoadRegTypeLib(LIBID_TAVELOCKLib, 1, 0, LOCALE_NEUTRAL, library.put());
        if (FAILED(hr)) return hr;
        return library->GetTypeInfoOfGuid(IID_ICCodeGene, &loaded);
    });
    if (FAILED(hr)) return hr;
    info->AddRef();
    *out = info;
    return S_OK;
}

}  // namespace codeimage

using namespace codeimage;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        moduleInstance = instance;
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Unloaded by FreeLibrary: the type library is still there to take the release.
        if (auto info = typeInfo.take()) platform::ComRef<ITypeInfo> release(*info);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_CCodeGene) return CLASS_E_CLASSNOTAVAILABLE;
    return guarded([&] { return classObject().QueryInterface(iid, out); });
}

STDAPI DllCanUnloadNow() { return moduleLockCount.count() == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
    return guarded([] {
        HRESULT script = runRegistrarScript(platform::RegistrarMode::Register);
        return firstFailure(script, registerTypeLibrary());
    });
}

STDAPI DllUnregisterServer() {
    return guarded([] {
        HRESULT script = runRegistrarScript(platform::RegistrarMode::Unregister);
        return firstFailure(script, unregisterTypeLibrary());
    });
}
