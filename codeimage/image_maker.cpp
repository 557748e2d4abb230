// SPDX-License-Identifier: MIT
#include "codeimage/image_maker.h"

#include "codeimage/base64.h"

#include <new>
#include <vector>

namespace codeimage {
namespace {

// Releases the matrix on every path, also when an allocation fails before painting.
class MatrixRelease {
public:
    explicit MatrixRelease(pdf417::SymbolParams* params) : params_(params) {}
    ~MatrixRelease() { pdf417::releaseSymbolParams(params_); }
    MatrixRelease(const MatrixRelease&) = delete;
    MatrixRelease& operator=(const MatrixRelease&) = delete;

private:
    pdf417::SymbolParams* params_;
};

}  // namespace

int CCodeImageMaker::buildImageText(const char* text, ImageText* imageText) const {
    pdf417::SymbolParams params{};
    pdf417::initSymbolParams(&params);
    params.flags = pdf417::SYM_INVERT;
    params.input = reinterpret_cast<const uint8_t*>(text);
    pdf417::encodeSymbol(&params);
    if (params.status != pdf417::SYM_OK) {
        pdf417::releaseSymbolParams(&params);
        // Memory exhaustion fails the whole request; it has no status number of its own.
        if (params.status == pdf417::SYM_OUT_OF_MEMORY) throw std::bad_alloc();
        return params.status;
    }
    *imageText = imageTextOf(&params);
    return 0;
}

ImageText CCodeImageMaker::imageTextOf(pdf417::SymbolParams* params) const {
    MatrixRelease release(params);
    const size_t fileSize = pdf417::symbolBmpSize(*params);
    std::vector<uint8_t> file(fileSize + 1);
    pdf417::writeSymbolBmp(*params, file.data());

    // Zero-filled and larger than the text, so the text is always zero-terminated.
    ImageText text = std::make_unique<char[]>((4 * fileSize + 4) / 3 + 1000);
    int length = 0;
    encodeBase64(file.data(), int(fileSize), text.get(), &length);
    return text;
}

}  // namespace codeimage
