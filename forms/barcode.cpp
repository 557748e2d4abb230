// SPDX-License-Identifier: MIT
// The symbol goes from memory to the device: no file lies between the encoder and
// the form, so forms drawn at the same time cannot print each other's record.
#include "forms/barcode.h"

#include "forms/form_layout.h"
#include "forms/form_record.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/draw/message_box.h"

#include <cstdint>
#include <new>
#include <vector>

namespace forms {

const char IMAGE_LOAD_FAILED[] = "\xCD\xBC\xC6\xAC\xBC\xD3\xD4\xD8\xCA\xA7\xB0\xDC\xA3\xA1";  // 图片加载失败！

int FormRecord::drawBarcode(const char* text, platform::DeviceContext& dc) const {
    pdf417::EncodedSymbol symbol;
    pdf417::SymbolParams& params = symbol.params;
    params.input = reinterpret_cast<const uint8_t*>(text);
    params.inputLength = -1;  // up to its terminating zero
    params.flags = pdf417::SYM_INVERT;
    pdf417::encodeSymbol(&params);
    if (params.status != pdf417::SYM_OK) return params.status;

    std::vector<uint8_t> pixels;
    try {
        pixels.resize(pdf417::symbolPixelBytes(params));
    } catch (const std::bad_alloc&) {
        platform::showMessage(nullptr, IMAGE_LOAD_FAILED, false);
        return BARCODE_IMAGE_FAILED;
    }
    pdf417::paintSymbol(params, pixels.data());
    platform::Dib dib;
    dib.width = pdf417::symbolImageWidth(params);
    dib.height = pdf417::symbolImageHeight(params);  // positive: bottom-up, as painted
    dib.bitCount = pdf417::SYMBOL_BITS_PER_PIXEL;
    dib.compression = pdf417::BMP_COMPRESSION_RGB;
    dib.bits = pixels.data();
    dib.bitsSize = pixels.size();

    dc.setStretchMode(platform::STRETCH_HALFTONE);
    const platform::Rect& box = BARCODE_BOX;
    if (dc.stretchDib(box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0, dib.width, dib.height,
                      dib, platform::ROP_SRCCOPY) == 0) {
        platform::showMessage(nullptr, IMAGE_LOAD_FAILED, false);
        return BARCODE_IMAGE_FAILED;
    }
    return 0;
}

}  // namespace forms
