// SPDX-License-Identifier: MIT
#include "codeimage/libtavelock.h"

#include "codeimage/code_image.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

using Method = std::u16string (*)(const codeimage::CCodeImageMaker&, std::u16string_view);

int answer(Method method, const uint16_t* argument, size_t length, uint16_t** codeImage) {
    if (!codeImage) return TAVELOCK_E_POINTER;
    *codeImage = nullptr;
    try {
        std::u16string text(argument ? length : 0, u'\0');
        if (!text.empty()) std::memcpy(text.data(), argument, length * sizeof(uint16_t));
        codeimage::CCodeImageMaker maker;
        std::u16string result = method(maker, text);
        auto* out = new uint16_t[result.size() + 1];
        std::memcpy(out, result.c_str(), (result.size() + 1) * sizeof(uint16_t));
        *codeImage = out;
        return TAVELOCK_OK;
    } catch (const std::bad_alloc&) {
        return TAVELOCK_E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return TAVELOCK_E_OUTOFMEMORY;
    } catch (...) {
        return TAVELOCK_E_UNEXPECTED;
    }
}

}  // namespace

extern "C" {

int tavelock_get_code_image(const uint16_t* oriData, size_t length, uint16_t** codeImage) {
    return answer(&codeimage::getCodeImage, oriData, length, codeImage);
}

int tavelock_get_code_image_b(const uint16_t* base64OriData, size_t length, uint16_t** codeImage) {
    return answer(&codeimage::getCodeImageB, base64OriData, length, codeImage);
}

void tavelock_free(uint16_t* codeImage) { delete[] codeImage; }

}  // extern "C"
