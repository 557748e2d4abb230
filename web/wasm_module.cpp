// SPDX-License-Identifier: MIT
// The WebAssembly module's exports, called by index.js. Texts come in as UTF-16 units
// and answers go out in buffers that the module allocates and index.js frees; no
// exception leaves an export (out of memory is the answer -1).
#include "codeimage/code_image.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#define TAVELOCK_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

constexpr int OUT_OF_MEMORY = -1;

// What tavelock_encode_symbol answers; index.js reads it at these offsets.
struct EncodedSymbol {
    int32_t status;
    int32_t rowCount;
    int32_t dataColumns;
    int32_t rowWidth;
    int32_t eccLevel;
    int32_t codewordCount;
    int32_t codewords[pdf417::SYM_MAX_CODEWORDS];
    uint8_t* bmp;  // the BMP file (of the inverted matrix: as the code image paints it)
    int32_t bmpLength;
};
static_assert(offsetof(EncodedSymbol, codewords) == 24);
static_assert(offsetof(EncodedSymbol, bmp) == 24 + 4 * pdf417::SYM_MAX_CODEWORDS);
static_assert(offsetof(EncodedSymbol, bmpLength) == 28 + 4 * pdf417::SYM_MAX_CODEWORDS);

// The encoder's options from index.js, in this order.
struct SymbolOptions {
    int32_t flags;
    int32_t rowCount;
    int32_t dataColumns;
    int32_t eccLevel;
    float shapeRatio;
    float rowHeight;
};

template <class T>
T* copyToHeap(const T* data, size_t count) {
    T* out = static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1));
    if (!out) throw std::bad_alloc();
    if (count) std::memcpy(out, data, count * sizeof(T));
    return out;
}

EncodedSymbol* encode(pdf417::SymbolParams& params) {
    pdf417::encodeSymbol(&params);
    if (params.status == pdf417::SYM_OUT_OF_MEMORY) throw std::bad_alloc();
    auto* out = static_cast<EncodedSymbol*>(std::calloc(1, sizeof(EncodedSymbol)));
    if (!out) {
        pdf417::releaseSymbolParams(&params);
        throw std::bad_alloc();
    }
    out->status = params.status;
    if (params.status == pdf417::SYM_OK) {
        out->rowCount = params.rowCount;
        out->dataColumns = params.dataColumns;
        out->rowWidth = params.rowWidth;
        out->eccLevel = params.eccLevel;
        out->codewordCount = params.codewordCount;
        std::memcpy(out->codewords, params.codewordList, sizeof(int32_t) * size_t(params.codewordCount));
        std::vector<uint8_t> bmp = pdf417::makeSymbolBmp(params);
        out->bmp = bmp.empty() ? nullptr : copyToHeap(bmp.data(), bmp.size());
        out->bmpLength = int32_t(bmp.size());
        if (!out->bmp) {
            pdf417::releaseSymbolParams(&params);
            std::free(out);
            throw std::bad_alloc();
        }
    }
    pdf417::releaseSymbolParams(&params);
    return out;
}

}  // namespace

TAVELOCK_EXPORT("tavelock_alloc") void* tavelockAlloc(size_t size) { return std::malloc(size ? size : 1); }
TAVELOCK_EXPORT("tavelock_free") void tavelockFree(void* p) { std::free(p); }

// GetCodeImage (base64 0) or GetCodeImageB (base64 1) of a UTF-16 text: stores the
// answer's UTF-16 units and their count. Returns 0, or -1 when memory runs out.
TAVELOCK_EXPORT("tavelock_code_image")
int tavelockCodeImage(const char16_t* text, int32_t units, int32_t base64, char16_t** answer, int32_t* answerUnits) {
    try {
        const codeimage::CCodeImageMaker maker;
        const std::u16string_view argument(text, size_t(units));
        const std::u16string result =
            base64 ? codeimage::getCodeImageB(maker, argument) : codeimage::getCodeImage(maker, argument);
        *answer = copyToHeap(result.data(), result.size());
        *answerUnits = int32_t(result.size());
        return 0;
    } catch (const std::bad_alloc&) {
        return OUT_OF_MEMORY;
    }
}

// The encoder on bytes with the caller's options; the answer is freed with
// tavelock_release_symbol. Null when memory runs out.
TAVELOCK_EXPORT("tavelock_encode_symbol")
EncodedSymbol* tavelockEncodeSymbol(const uint8_t* bytes, int32_t length, const SymbolOptions* options) {
    try {
        pdf417::SymbolParams params{};
        pdf417::initSymbolParams(&params);
        params.input = bytes;
        params.inputLength = length;
        params.flags = options->flags;
        params.rowCount = options->rowCount;
        params.dataColumns = options->dataColumns;
        params.eccLevel = options->eccLevel;
        params.shapeRatio = options->shapeRatio;
        params.rowHeight = options->rowHeight;
        return encode(params);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The symbol that tavelock_code_image draws for a UTF-16 text (GetCodeImage's text and
// settings), with its BMP file.
TAVELOCK_EXPORT("tavelock_text_symbol")
EncodedSymbol* tavelockTextSymbol(const char16_t* text, int32_t units) {
    try {
        std::u16string_view argument(text, size_t(units));
        const std::string converted = platform::wideToAnsi(argument.substr(0, argument.find(u'\0')));
        pdf417::SymbolParams params{};
        pdf417::initSymbolParams(&params);
        params.flags = pdf417::SYM_INVERT;
        params.input = reinterpret_cast<const uint8_t*>(converted.c_str());
        return encode(params);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TAVELOCK_EXPORT("tavelock_release_symbol") void tavelockReleaseSymbol(EncodedSymbol* symbol) {
    if (!symbol) return;
    std::free(symbol->bmp);
    std::free(symbol);
}
