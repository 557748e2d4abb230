// SPDX-License-Identifier: MIT
// Text conversions between the system's multibyte code page and Unicode.
// On Windows the "ANSI" conversions use the ANSI code page (CP_ACP); a system without
// one (Linux) uses code page 936 (GBK), the code page of every text this system prints.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// As Windows converts: a UTF-16 unit that the code page cannot hold takes its best-fit
// code ("À" the code of "à"), or else becomes '?' (so a surrogate pair becomes "??");
// bytes that do not form a character become '?'. (Decoding elsewhere than on Windows
// leaves the codes of the user-defined area as '?'.)
std::string wideToAnsi(std::u16string_view text);
std::u16string ansiToWide(std::string_view text);

// GBK (code page 936) and UTF-8, whatever the system's code page, replacing as above.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

// Malformed UTF-8 and lone surrogates become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform
