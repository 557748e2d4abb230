// SPDX-License-Identifier: MIT
#include "codeimage/code_image.h"

#include "codeimage/base64.h"
#include "platform/codepage.h"

#include <vector>

namespace codeimage {
namespace {

constexpr char IMAGE_PREFIX[] = "0,";
constexpr size_t IMAGE_PREFIX_LENGTH = sizeof IMAGE_PREFIX - 1;

std::u16string_view untilNul(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// The result is ASCII, so each character is its own UTF-16 unit: the image text is
// coded straight into the answer, and no code page conversion is needed.
void answer(const CCodeImageMaker& maker, const char* text, AnswerBuffer& out) {
    std::vector<uint8_t> file;
    const int status = maker.buildImageFile(text, &file);
    if (status != 0) {
        const std::string number = std::to_string(status);
        char16_t* at = out.allocate(number.size());
        for (char c : number) *at++ = char16_t(c);
        return;
    }
    char16_t* at = out.allocate(IMAGE_PREFIX_LENGTH + base64Length(file.size()));
    for (size_t i = 0; i < IMAGE_PREFIX_LENGTH; ++i) *at++ = char16_t(IMAGE_PREFIX[i]);
    encodeBase64(file.data(), file.size(), at);
}

class StringBuffer final : public AnswerBuffer {
public:
    char16_t* allocate(size_t length) override {
        text.resize(length);
        return text.data();
    }
    std::u16string text;
};

}  // namespace

void writeCodeImage(const CCodeImageMaker& maker, std::u16string_view oriData, AnswerBuffer& out) {
    answer(maker, platform::wideToAnsi(untilNul(oriData)).c_str(), out);
}

void writeCodeImageB(const CCodeImageMaker& maker, std::u16string_view base64OriData, AnswerBuffer& out) {
    std::u16string_view argument = untilNul(base64OriData);
    const size_t n = argument.size();
    std::string converted = platform::wideToAnsi(argument);
    // The decoder reads n bytes; a converted text shorter than that counts as ending in zeros.
    if (converted.size() < n) converted.resize(n, '\0');
    std::vector<unsigned char> decoded(n + 1);
    decodeBase64Groups(decoded.data(), converted.data(), int(n));
    answer(maker, reinterpret_cast<const char*>(decoded.data()), out);
}

std::u16string getCodeImage(const CCodeImageMaker& maker, std::u16string_view oriData) {
    StringBuffer out;
    writeCodeImage(maker, oriData, out);
    return std::move(out.text);
}

std::u16string getCodeImageB(const CCodeImageMaker& maker, std::u16string_view base64OriData) {
    StringBuffer out;
    writeCodeImageB(maker, base64OriData, out);
    return std::move(out.text);
}

std::string codeImageResult(const CCodeImageMaker& maker, const char* text) {
    StringBuffer out;
    answer(maker, text, out);
    return std::string(out.text.begin(), out.text.end());
}

}  // namespace codeimage
