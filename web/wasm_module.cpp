// SPDX-License-Identifier: MIT
// The WebAssembly module's exports, called by index.js. Texts come in as UTF-16 units
// and answers go out in blocks that the module allocates and index.js frees; no
// exception leaves an export (out of memory is the answer -1, or null).
#include "codeimage/code_image.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#define TAVELOCK_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

constexpr int OUT_OF_MEMORY = -1;

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
template <class T>
using HeapBlock = std::unique_ptr<T, FreeBlock>;

template <class T>
HeapBlock<T> allocateBlock(size_t count) {
    HeapBlock<T> block(static_cast<T*>(std::calloc(count ? count : 1, sizeof(T))));
    if (!block) throw std::bad_alloc();
    return block;
}

// What tavelock_encode_symbol answers; index.js reads it at these offsets.
struct SymbolAnswer {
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
static_assert(offsetof(SymbolAnswer, codewords) == 24);
static_assert(offsetof(SymbolAnswer, bmp) == 24 + 4 * pdf417::SYM_MAX_CODEWORDS);
static_assert(offsetof(SymbolAnswer, bmpLength) == 28 + 4 * pdf417::SYM_MAX_CODEWORDS);

// The encoder's options from index.js, in this order.
struct SymbolOptions {
    int32_t flags;
    int32_t rowCount;
    int32_t dataColumns;
    int32_t eccLevel;
    float shapeRatio;
    float rowHeight;
};

// The answer written straight into the block that index.js reads and frees.
class BlockAnswer final : public codeimage::AnswerBuffer {
public:
    char16_t* allocate(size_t length) override {
        text = allocateBlock<char16_t>(length);
        units = length;
        return text.get();
    }
    HeapBlock<char16_t> text;
    size_t units = 0;
};

SymbolAnswer* encode(pdf417::EncodedSymbol& symbol) {
    pdf417::SymbolParams& params = symbol.params;
    pdf417::encodeSymbol(&params);
    if (params.status == pdf417::SYM_OUT_OF_MEMORY) throw std::bad_alloc();
    HeapBlock<SymbolAnswer> out = allocateBlock<SymbolAnswer>(1);
    out->status = params.status;
    if (params.status == pdf417::SYM_OK) {
        out->rowCount = params.rowCount;
        out->dataColumns = params.dataColumns;
        out->rowWidth = params.rowWidth;
        out->eccLevel = params.eccLevel;
        out->codewordCount = params.codewordCount;
        std::memcpy(out->codewords, params.codewordList, sizeof(int32_t) * size_t(params.codewordCount));
        const size_t bmpLength = pdf417::symbolBmpSize(params);
        HeapBlock<uint8_t> bmp = allocateBlock<uint8_t>(bmpLength);
        pdf417::writeSymbolBmp(params, bmp.get());
        out->bmp = bmp.release();
        out->bmpLength = int32_t(bmpLength);
    }
    return out.release();
}

}  // namespace

TAVELOCK_EXPORT("tavelock_alloc") void* tavelockAlloc(size_t size) { return std::malloc(size ? size : 1); }
TAVELOCK_EXPORT("tavelock_free") void tavelockFree(void* block) { std::free(block); }

// GetCodeImage (base64 0) or GetCodeImageB (base64 1) of a UTF-16 text: stores the
// answer's UTF-16 units and their count. Returns 0, or -1 when memory runs out.
TAVELOCK_EXPORT("tavelock_code_image")
int tavelockCodeImage(const char16_t* text, int32_t units, int32_t base64, char16_t** answer, int32_t* answerUnits) {
    try {
        const codeimage::CCodeImageMaker maker;
        const std::u16string_view argument(text, size_t(units));
        BlockAnswer out;
        if (base64) {
            codeimage::writeCodeImageB(maker, argument, out);
        } else {
            codeimage::writeCodeImage(maker, argument, out);
        }
        *answerUnits = int32_t(out.units);
        *answer = out.text.release();
        return 0;
    } catch (const std::bad_alloc&) {
        return OUT_OF_MEMORY;
    }
}

// The encoder on bytes with the caller's options; the answer is freed with
// tavelock_release_symbol. Null when memory runs out.
TAVELOCK_EXPORT("tavelock_encode_symbol")
SymbolAnswer* tavelockEncodeSymbol(const uint8_t* bytes, int32_t length, const SymbolOptions* options) {
    try {
        pdf417::EncodedSymbol symbol;
        symbol.params.input = bytes;
        symbol.params.inputLength = length;
        symbol.params.flags = options->flags;
        symbol.params.rowCount = options->rowCount;
        symbol.params.dataColumns = options->dataColumns;
        symbol.params.eccLevel = options->eccLevel;
        symbol.params.shapeRatio = options->shapeRatio;
        symbol.params.rowHeight = options->rowHeight;
        return encode(symbol);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The symbol that tavelock_code_image draws for a UTF-16 text (GetCodeImage's text and
// settings), with its BMP file.
TAVELOCK_EXPORT("tavelock_text_symbol")
SymbolAnswer* tavelockTextSymbol(const char16_t* text, int32_t units) {
    try {
        const std::u16string_view argument(text, size_t(units));
        const std::string converted = platform::wideToAnsi(argument.substr(0, argument.find(u'\0')));
        pdf417::EncodedSymbol symbol;
        symbol.params.flags = pdf417::SYM_INVERT;
        symbol.params.input = reinterpret_cast<const uint8_t*>(converted.c_str());
        return encode(symbol);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TAVELOCK_EXPORT("tavelock_release_symbol") void tavelockReleaseSymbol(SymbolAnswer* symbol) {
    if (!symbol) return;
    std::free(symbol->bmp);
    std::free(symbol);
}
