// SPDX-License-Identifier: MIT
// Any UTF-16 argument, for both methods: the answer is "1" or "0," and an image text
// of whole base64 groups.
#include "codeimage/code_image.h"

#include <cstdlib>
#include <cstring>

namespace {

void checkImageText(const std::u16string& result) {
    if (result == u"1") return;
    if (result.compare(0, 4, u"0,Qk") != 0 || (result.size() - 2) % 4 != 0) std::abort();
    for (size_t i = 2; i < result.size(); ++i) {
        char16_t c = result[i];
        bool base64 = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                      c == u'+' || c == u'/' || (c == u'=' && i + 2 >= result.size());
        if (!base64) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string argument(size / 2, u'\0');
    if (!argument.empty()) std::memcpy(argument.data(), data, argument.size() * 2);
    codeimage::CCodeImageMaker maker;
    checkImageText(codeimage::getCodeImage(maker, argument));
    checkImageText(codeimage::getCodeImageB(maker, argument));
    return 0;
}
