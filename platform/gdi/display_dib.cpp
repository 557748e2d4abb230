// SPDX-License-Identifier: MIT
#include "platform/gdi/display_dib.h"

#include <cstring>

namespace platform {

DisplayDib::DisplayDib(const BITMAPINFOHEADER& header) {
    display_ = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    if (!display_) return;
    memory_ = CreateCompatibleDC(display_);
    if (!memory_) return;
    BITMAPINFO info{};
    info.bmiHeader = header;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) return;
    previous_ = SelectObject(memory_, bitmap_);
    if (!previous_) return;
    const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const size_t stride = (size_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    size_ = stride * size_t(height);
    bits_ = static_cast<uint8_t*>(bits);
}

DisplayDib::~DisplayDib() {
    if (previous_) SelectObject(memory_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
    if (display_) DeleteDC(display_);
}

void SetPixelSurface::setPixel(int x, int y, bool white) {
    SetPixel(dc_, x, y, white ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

std::vector<uint8_t> makeSymbolBmpWithGdi(pdf417::SymbolParams* params) {
    std::vector<uint8_t> file;
    const int width = pdf417::symbolImageWidth(*params);
    const int height = pdf417::symbolImageHeight(*params);
    if (!params->bitMatrix || width <= 0 || height <= 0) {
        pdf417::releaseSymbolParams(params);
        return file;
    }
    file.resize(pdf417::BMP_HEADERS_SIZE);
    pdf417::writeBmpHeaders(file.data(), width, height);
    BITMAPINFOHEADER header;
    std::memcpy(&header, file.data() + 14, sizeof header);
    DisplayDib dib(header);
    if (!dib.ok()) {
        pdf417::releaseSymbolParams(params);
        return {};
    }
    SetPixelSurface surface(dib.dc());
    pdf417::paintSymbol(surface, params);
    GdiFlush();
    file.insert(file.end(), dib.bits(), dib.bits() + dib.size());
    return file;
}

}  // namespace platform
