// SPDX-License-Identifier: MIT
// One code image's work, encode + bitmap + image text, as the native benchmark and
// the WebAssembly benchmark module both run it.
#pragma once

#include "bench/pdf417/bench_texts.h"
#include "codeimage/image_maker.h"
#include "pdf417/symbol.h"

#include <new>

namespace benchtexts {

enum class ImageTextCase { Ascii100, Ascii1000, WorstLevel8 };

// The case's text, zero-terminated.
inline Bytes imageTextInput(ImageTextCase c) {
    Bytes text = c == ImageTextCase::Ascii100    ? mixedAscii(100)
                 : c == ImageTextCase::Ascii1000 ? mixedAscii(1000)
                                                 : worstCaseText();
    text.push_back(0);
    return text;
}

// buildImageText's steps; the worst case with its own encoder settings. Returns the
// image text's first character ('Q'), or 0 when the encoder failed.
inline char imageTextWork(const codeimage::CCodeImageMaker& maker, const Bytes& text, ImageTextCase c) {
    codeimage::ImageText imageText;
    if (c != ImageTextCase::WorstLevel8) {
        if (maker.buildImageText(reinterpret_cast<const char*>(text.data()), &imageText) != 0) return 0;
        return imageText[0];
    }
    pdf417::EncodedSymbol symbol;
    symbol.params.flags = pdf417::SYM_INVERT;
    symbol.params.input = text.data();
    setWorstCase(symbol.params);
    pdf417::encodeSymbol(&symbol.params);
    if (symbol.params.status != pdf417::SYM_OK) return 0;
    imageText = maker.imageTextOf(symbol.params);
    return imageText[0];
}

}  // namespace benchtexts
