// SPDX-License-Identifier: MIT
#include "platform/gdi/display_dib.h"

#include "pdf417/dib.h"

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
    size_ = size_t(pdf417::dibRowStride(header.biWidth, header.biBitCount) * pdf417::dibRows(header.biHeight));
    bits_ = static_cast<uint8_t*>(bits);
}

DisplayDib::~DisplayDib() {
    if (previous_) SelectObject(memory_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
    if (display_) DeleteDC(display_);
}

}  // namespace platform
