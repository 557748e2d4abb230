// SPDX-License-Identifier: MIT
// Where the settings live on Windows: Harlune.ini beside the module that holds this
// code (Harlune.dll), unless HARLUNE_CONFIG names a file.
#include <windows.h>

#include <vector>

#include "platform/settings/settings.h"

namespace platform {
namespace {

std::string toUtf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring toWide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &out[0], n);
    return out;
}

std::wstring moduleDirectory() {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&moduleDirectory), &module))
        return {};
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(module, name.data(), DWORD(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            std::wstring path(name.data(), n);
            size_t slash = path.find_last_of(L"\\/");
            return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace

std::vector<std::string> settingsSearchPath() {
    DWORD size = GetEnvironmentVariableW(L"HARLUNE_CONFIG", nullptr, 0);
    if (size > 1) {
        std::vector<wchar_t> value(size);
        DWORD n = GetEnvironmentVariableW(L"HARLUNE_CONFIG", value.data(), size);
        if (n > 0 && n < size) return {toUtf8(std::wstring(value.data(), n))};
    }
    std::wstring directory = moduleDirectory();
    if (directory.empty()) return {};
    return {toUtf8(directory + L"Harlune.ini")};
}

SettingsFileRead readSettingsFile(const std::string& path, std::string& text, std::string& why) {
    HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return SettingsFileRead::Missing;
        why = "Windows error " + std::to_string(error);
        return SettingsFileRead::Unreadable;
    }
    text.clear();
    char buffer[4096];
    SettingsFileRead result = SettingsFileRead::Read;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        why = "not a regular file";
        result = SettingsFileRead::Unreadable;
    }
    while (result == SettingsFileRead::Read) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            why = "Windows error " + std::to_string(GetLastError());
            result = SettingsFileRead::Unreadable;
        } else if (got == 0) {
            break;
        } else if (text.size() + got > MAX_SETTINGS_BYTES) {
            why = "larger than " + std::to_string(MAX_SETTINGS_BYTES) + " bytes";
            result = SettingsFileRead::Unreadable;
        } else {
            text.append(buffer, got);
        }
    }
    CloseHandle(file);
    return result;
}

}  // namespace platform
