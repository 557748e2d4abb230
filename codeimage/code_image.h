// SPDX-License-Identifier: MIT
// What ICCodeGene's two methods answer, from the argument's UTF-16 text to the result
// text, on any system. The argument is used up to its first NUL character and converted
// to the multibyte text of the ANSI code page (platform::wideToAnsi).
//
// Result texts: "0," followed by the image text, or the encoder's status alone ("1").
// Running out of memory throws std::bad_alloc; the COM and C layers turn that into
// their failure status.
#pragma once

#include "codeimage/image_maker.h"

#include <string>
#include <string_view>

namespace codeimage {

std::u16string getCodeImage(const CCodeImageMaker& maker, std::u16string_view oriData);

// The argument is base64 (decodeBase64Groups); the decoded bytes are encoded up to
// their first zero byte.
std::u16string getCodeImageB(const CCodeImageMaker& maker, std::u16string_view base64OriData);

// The ASCII result text for a zero-terminated multibyte text to encode.
std::string codeImageResult(const CCodeImageMaker& maker, const char* text);

}  // namespace codeimage
