// SPDX-License-Identifier: MIT
// The UTF-16 units that Windows's code page 936 encodes and glibc iconv's CP936 does
// not (WideCharToMultiByte without flags: best-fit characters, the user-defined area),
// from platform/cp936_windows.txt, so that the builds without Windows encode as it does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Sorted by unit; a code is a byte, or lead << 8 | trail.
extern const uint16_t CP936_WINDOWS_UNITS[];
extern const uint16_t CP936_WINDOWS_CODES[];
extern const std::size_t CP936_WINDOWS_SIZE;

// The code Windows gives a unit that iconv leaves without one; 0 for any other unit.
unsigned windowsOnlyCode(char16_t unit);

}  // namespace platform
