// SPDX-License-Identifier: MIT
#include "codeimage/code_image.h"

#include "codeimage/base64.h"
#include "platform/codepage.h"

#include <vector>

namespace codeimage {
namespace {

std::u16string_view untilNul(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

std::u16string answer(const CCodeImageMaker& maker, const char* text) {
    // The result is ASCII, so the conversion keeps its characters one for one.
    return platform::ansiToWide(codeImageResult(maker, text));
}

}  // namespace

std::string codeImageResult(const CCodeImageMaker& maker, const char* text) {
    ImageText imageText;
    int status = maker.buildImageText(text, &imageText);
    if (status != 0) return std::to_string(status);
    return std::string("0,") + imageText.get();
}

std::u16string getCodeImage(const CCodeImageMaker& maker, std::u16string_view oriData) {
    return answer(maker, platform::wideToAnsi(untilNul(oriData)).c_str());
}

std::u16string getCodeImageB(const CCodeImageMaker& maker, std::u16string_view base64OriData) {
    std::u16string_view argument = untilNul(base64OriData);
    const size_t n = argument.size();
    std::string converted = platform::wideToAnsi(argument);
    // The decoder reads n bytes; a converted text shorter than that counts as ending in zeros.
    if (converted.size() < n) converted.resize(n, '\0');
    std::vector<unsigned char> decoded(n + 1);
    decodeBase64Groups(decoded.data(), converted.data(), int(n));
    return answer(maker, reinterpret_cast<const char*>(decoded.data()));
}

}  // namespace codeimage
