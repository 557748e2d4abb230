// SPDX-License-Identifier: MIT
// Code page 936 (GBK) from a table, for builds without a conversion library of the
// system (WebAssembly). The table is generated from glibc iconv's CP936 at build time
// (scripts/gen-gbk-table.py) and encodes the units of platform/cp936_windows.txt too, so
// it converts as the Linux and the Windows builds do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The delta-coded table (its format: scripts/gen-gbk-table.py).
extern const unsigned char GBK_DELTAS[];
extern const std::size_t GBK_DELTAS_SIZE;

// As platform::wideToAnsi and ansiToWide convert with code page 936: a UTF-16 unit
// without a code becomes '?', and so does each byte that begins no character. Decoding
// is iconv's: the user-defined area's codes give '?'.
std::string gbkFromUtf16(std::u16string_view text);
std::u16string utf16FromGbk(std::string_view gbk);

}  // namespace platform
