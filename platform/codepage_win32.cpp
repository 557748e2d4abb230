// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include <windows.h>

namespace platform {
namespace {

constexpr UINT kGbk = 936;

std::string toMultiByte(UINT codePage, std::u16string_view text) {
    if (text.empty()) return {};
    auto wide = reinterpret_cast<LPCWCH>(text.data());
    int n = WideCharToMultiByte(codePage, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(codePage, 0, wide, int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::u16string toWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    int n = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::u16string out(size_t(n > 0 ? n : 0), u'\0');
    if (n > 0) {
        MultiByteToWideChar(codePage, 0, text.data(), int(text.size()),
                            reinterpret_cast<LPWSTR>(out.data()), n);
    }
    return out;
}

}  // namespace

std::string wideToAnsi(std::u16string_view text) { return toMultiByte(CP_ACP, text); }
std::u16string ansiToWide(std::string_view text) { return toWide(CP_ACP, text); }
std::string gbkToUtf8(std::string_view gbk) { return toMultiByte(CP_UTF8, toWide(kGbk, gbk)); }
std::string utf8ToGbk(std::string_view utf8) { return toMultiByte(kGbk, toWide(CP_UTF8, utf8)); }
std::u16string utf8ToUtf16(std::string_view utf8) { return toWide(CP_UTF8, utf8); }
std::string utf16ToUtf8(std::u16string_view utf16) { return toMultiByte(CP_UTF8, utf16); }

}  // namespace platform
