// SPDX-License-Identifier: MIT
// Off-screen bitmaps made the way the symbol's bitmap is made on Windows: an
// information context of the display, a memory device context compatible with it,
// and a DIB section selected into that.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace platform {

class DisplayDib {
public:
    // header describes the bitmap (no colour table); its pixel memory starts zeroed.
    explicit DisplayDib(const BITMAPINFOHEADER& header);
    ~DisplayDib();
    DisplayDib(const DisplayDib&) = delete;
    DisplayDib& operator=(const DisplayDib&) = delete;

    bool ok() const { return bits_ != nullptr; }
    HDC dc() const { return memory_; }
    // The pixel rows, as the header lays them out; GdiFlush before reading them.
    uint8_t* bits() const { return bits_; }
    size_t size() const { return size_; }

private:
    HDC display_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint8_t* bits_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform
