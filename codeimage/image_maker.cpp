// SPDX-License-Identifier: MIT
#include "codeimage/image_maker.h"

#include "codeimage/base64.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"

#include <new>

namespace codeimage {
namespace {

std::vector<uint8_t> imageFileOf(const pdf417::SymbolParams& params) {
    std::vector<uint8_t> file(pdf417::symbolBmpSize(params));
    pdf417::writeSymbolBmp(params, file.data());
    return file;
}

ImageText imageTextOfFile(const std::vector<uint8_t>& file) {
    // Zero-filled: the text is followed by its terminating zero.
    ImageText text = std::make_unique<char[]>(base64Length(file.size()) + 1);
    int length = 0;
    encodeBase64(file.data(), int(file.size()), text.get(), &length);
    return text;
}

}  // namespace

int CCodeImageMaker::buildImageFile(const char* text, std::vector<uint8_t>* file) const {
    pdf417::EncodedSymbol symbol;
    symbol.params.flags = pdf417::SYM_INVERT;
    symbol.params.input = reinterpret_cast<const uint8_t*>(text);
    pdf417::encodeSymbol(&symbol.params);
    // Memory exhaustion fails the whole request; it has no status number of its own.
    if (symbol.params.status == pdf417::SYM_OUT_OF_MEMORY) throw std::bad_alloc();
    if (symbol.params.status != pdf417::SYM_OK) return symbol.params.status;
    *file = imageFileOf(symbol.params);
    return 0;
}

int CCodeImageMaker::buildImageText(const char* text, ImageText* imageText) const {
    std::vector<uint8_t> file;
    const int status = buildImageFile(text, &file);
    if (status == 0) *imageText = imageTextOfFile(file);
    return status;
}

ImageText CCodeImageMaker::imageTextOf(const pdf417::SymbolParams& params) const {
    return imageTextOfFile(imageFileOf(params));
}

}  // namespace codeimage
