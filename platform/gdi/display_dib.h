// SPDX-License-Identifier: MIT
// Off-screen bitmaps made the way the symbol's bitmap is made on Windows: an
// information context of the display, a memory device context compatible with it,
// and a DIB section selected into that.
#pragma once

#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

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

// paintSymbol's surface on a DisplayDib: SetPixel with black 0x000000 or white 0xFFFFFF.
class SetPixelSurface final : public pdf417::PixelSurface {
public:
    explicit SetPixelSurface(HDC dc) : dc_(dc) {}
    void setPixel(int x, int y, bool white) override;

private:
    HDC dc_;
};

// The symbol's BMP file painted through GDI; releases the matrix. Empty when the
// symbol holds no matrix or GDI cannot make the bitmap.
std::vector<uint8_t> makeSymbolBmpWithGdi(pdf417::SymbolParams* params);

}  // namespace platform
