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

#include <cstddef>
#include <string>
#include <string_view>

namespace codeimage {

// Where an answer goes: the text its caller hands out (a BSTR, a C array), allocated
// once the answer's length is known and written once, with no copy in between.
class AnswerBuffer {
public:
    // Room for length UTF-16 units; throws std::bad_alloc when there is none.
    virtual char16_t* allocate(size_t length) = 0;

protected:
    ~AnswerBuffer() = default;
};

void writeCodeImage(const CCodeImageMaker& maker, std::u16string_view oriData, AnswerBuffer& out);

// The argument is base64 (decodeBase64Groups); the decoded bytes are encoded up to
// their first zero byte.
void writeCodeImageB(const CCodeImageMaker& maker, std::u16string_view base64OriData, AnswerBuffer& out);

// The same answers as strings.
std::u16string getCodeImage(const CCodeImageMaker& maker, std::u16string_view oriData);
std::u16string getCodeImageB(const CCodeImageMaker& maker, std::u16string_view base64OriData);

// The ASCII result text for a zero-terminated multibyte text to encode.
std::string codeImageResult(const CCodeImageMaker& maker, const char* text);

}  // namespace codeimage
