// SPDX-License-Identifier: MIT
// The symbol goes from memory to the device: no file lies between the encoder and
// the form, so forms drawn at the same time cannot print each other's record.
#include "forms/barcode.h"

#include "forms/form_layout.h"
#include "forms/form_record.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/draw/message_box.h"

namespace forms {
namespace {

uint32_t readLe(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

}  // namespace

const char IMAGE_LOAD_FAILED[] = "\xCD\xBC\xC6\xAC\xBC\xD3\xD4\xD8\xCA\xA7\xB0\xDC\xA3\xA1";  // 图片加载失败！

bool dibFromBmp(const std::vector<uint8_t>& bmp, platform::Dib& dib) {
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    const uint32_t offset = readLe(bmp, 10, 4);
    const uint32_t infoSize = readLe(bmp, 14, 4);
    const int32_t width = int32_t(readLe(bmp, 18, 4));
    const int32_t height = int32_t(readLe(bmp, 22, 4));
    const uint32_t planes = readLe(bmp, 26, 2);
    const uint32_t bitCount = readLe(bmp, 28, 2);
    const uint32_t compression = readLe(bmp, 30, 4);
    if (infoSize < 40 || offset < 14 + infoSize || offset > bmp.size()) return false;
    if (planes != 1 || compression != 0 || (bitCount != 16 && bitCount != 24 && bitCount != 32)) return false;
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    const uint64_t rows = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
    const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
    if (stride * rows > bmp.size() - offset) return false;
    dib.width = width;
    dib.height = height;
    dib.bitCount = uint16_t(bitCount);
    dib.compression = 0;
    dib.bits = bmp.data() + offset;
    dib.bitsSize = size_t(stride * rows);
    return true;
}

int FormRecord::drawBarcode(const char* text, platform::DeviceContext& dc) const {
    pdf417::SymbolParams params;
    pdf417::initSymbolParams(&params);
    params.input = reinterpret_cast<const uint8_t*>(text);
    params.inputLength = -1;  // up to its terminating zero
    params.flags = pdf417::SYM_INVERT;
    pdf417::encodeSymbol(&params);
    if (params.status != pdf417::SYM_OK) {
        int status = params.status;
        pdf417::releaseSymbolParams(&params);
        return status;
    }
    const std::vector<uint8_t> bmp = pdf417::makeSymbolBmp(&params);  // releases the matrix

    platform::Dib dib;
    if (!dibFromBmp(bmp, dib)) {
        platform::showMessage(nullptr, IMAGE_LOAD_FAILED, false);
        return BARCODE_IMAGE_FAILED;
    }
    const int rows = dib.height < 0 ? -dib.height : dib.height;
    dc.setStretchMode(platform::STRETCH_HALFTONE);
    const platform::Rect& box = BARCODE_BOX;
    if (dc.stretchDib(box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0, dib.width, rows,
                      dib, platform::ROP_SRCCOPY) == 0) {
        platform::showMessage(nullptr, IMAGE_LOAD_FAILED, false);
        return BARCODE_IMAGE_FAILED;
    }
    return 0;
}

}  // namespace forms
