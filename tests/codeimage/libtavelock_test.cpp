// SPDX-License-Identifier: MIT
#include "codeimage/libtavelock.h"

#include "codeimage/code_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Call = int (*)(const uint16_t*, size_t, uint16_t**);

std::u16string call(Call fn, const uint16_t* text, size_t length) {
    uint16_t* out = nullptr;
    EXPECT_EQ(fn(text, length, &out), TAVELOCK_OK);
    if (!out) return u"<null>";
    std::u16string result(reinterpret_cast<const char16_t*>(out));
    tavelock_free(out);
    return result;
}

std::u16string call(Call fn, std::u16string_view text) {
    return call(fn, reinterpret_cast<const uint16_t*>(text.data()), text.size());
}

TEST(LibTavelock, AnswersAsTheMethodsDo) {
    codeimage::CCodeImageMaker maker;
    const std::u16string texts[] = {u"Hello World", u"因公护照申请表", std::u16string(3000, u'x')};
    for (const auto& text : texts) {
        EXPECT_TRUE(call(tavelock_get_code_image, text) == codeimage::getCodeImage(maker, text));
    }
    EXPECT_TRUE(call(tavelock_get_code_image_b, u"QUJD") == codeimage::getCodeImage(maker, u"ABC"));
    EXPECT_TRUE(call(tavelock_get_code_image_b, u"QUJDR") == codeimage::getCodeImage(maker, u"0"));
}

TEST(LibTavelock, LengthNulAndNullArguments) {
    const std::u16string empty = call(tavelock_get_code_image, u"");
    EXPECT_EQ(empty.substr(0, 4), u"0,Qk");
    EXPECT_TRUE(call(tavelock_get_code_image, nullptr, 0) == empty);
    EXPECT_TRUE(call(tavelock_get_code_image, nullptr, 7) == empty);
    // Only `length` units are read, and those up to the first NUL.
    const char16_t text[] = u"ABC\0DEF";
    EXPECT_TRUE(call(tavelock_get_code_image, reinterpret_cast<const uint16_t*>(text), 2) ==
                call(tavelock_get_code_image, u"AB"));
    EXPECT_TRUE(call(tavelock_get_code_image, reinterpret_cast<const uint16_t*>(text), 7) ==
                call(tavelock_get_code_image, u"ABC"));
}

TEST(LibTavelock, ANullResultSlotIsRefused) {
    const uint16_t text[] = {'A', 0};
    EXPECT_EQ(tavelock_get_code_image(text, 1, nullptr), TAVELOCK_E_POINTER);
    EXPECT_EQ(tavelock_get_code_image_b(text, 1, nullptr), TAVELOCK_E_POINTER);
    tavelock_free(nullptr);
}

}  // namespace
