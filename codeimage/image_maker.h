// SPDX-License-Identifier: MIT
// The component's pictures: a text encoded as a PDF417 symbol, painted at 1 x 3 pixels
// per module into a 16-bit BMP file, and the file coded in base64 (the image text).
#pragma once

#include "pdf417/symbol.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace codeimage {

// A zero-terminated image text, owned by whoever holds it.
using ImageText = std::unique_ptr<char[]>;

class CCodeImageMaker {
public:
    virtual ~CCodeImageMaker() = default;

    // Encodes the zero-terminated text (never null) with the inverted matrix. Returns 0
    // and stores a new image text in *imageText, or returns the encoder's status and
    // leaves *imageText as it was. Running out of memory throws std::bad_alloc.
    int buildImageText(const char* text, ImageText* imageText) const;

    // The same, up to the BMP file that the image text codes: stored in *file.
    int buildImageFile(const char* text, std::vector<uint8_t>* file) const;

    // The image text of an encoded symbol.
    ImageText imageTextOf(const pdf417::SymbolParams& params) const;
};

}  // namespace codeimage
