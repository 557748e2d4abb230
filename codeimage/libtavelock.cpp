// SPDX-License-Identifier: MIT
#include "codeimage/libtavelock.h"

#include "codeimage/code_image.h"

#include <memory>
#include <new>
#include <stdexcept>

namespace {

using Method = void (*)(const codeimage::CCodeImageMaker&, std::u16string_view, codeimage::AnswerBuffer&);

// The answer is written straight into the array handed out; tavelock_free frees it.
class ArrayBuffer final : public codeimage::AnswerBuffer {
public:
    char16_t* allocate(size_t length) override {
        text.reset(new uint16_t[length + 1]);
        text[length] = 0;
        return reinterpret_cast<char16_t*>(text.get());
    }
    std::unique_ptr<uint16_t[]> text;
};

int answer(Method method, const uint16_t* argument, size_t length, uint16_t** codeImage) {
    if (!codeImage) return TAVELOCK_E_POINTER;
    *codeImage = nullptr;
    try {
        const std::u16string_view text(reinterpret_cast<const char16_t*>(argument), argument ? length : 0);
        codeimage::CCodeImageMaker maker;
        ArrayBuffer out;
        method(maker, text, out);
        *codeImage = out.text.release();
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
    return answer(&codeimage::writeCodeImage, oriData, length, codeImage);
}

int tavelock_get_code_image_b(const uint16_t* base64OriData, size_t length, uint16_t** codeImage) {
    return answer(&codeimage::writeCodeImageB, base64OriData, length, codeImage);
}

void tavelock_free(uint16_t* codeImage) { delete[] codeImage; }

}  // extern "C"
