// SPDX-License-Identifier: MIT
// The device context the forms draw on: exactly the GDI operations they use, with
// GDI-shaped arguments, so that a GDI wrapper, a Cairo surface or a recorder can
// stand behind it. Coordinates are logical units (device dots with the default
// mapping); texts are GBK bytes.
#pragma once

#include "platform/draw/picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct Rect {
    int left, top, right, bottom;
};

// DrawText format bits the forms use, with their GDI values.
enum : unsigned {
    TEXT_CENTER = 0x0001,       // DT_CENTER
    TEXT_WORDBREAK = 0x0010,    // DT_WORDBREAK
    TEXT_SINGLELINE = 0x0020,   // DT_SINGLELINE
    TEXT_EDITCONTROL = 0x2000,  // DT_EDITCONTROL: no partly visible last line
};

constexpr int STRETCH_HALFTONE = 4;          // HALFTONE
constexpr uint32_t ROP_SRCCOPY = 0x00CC0020;  // SRCCOPY

// The arguments of CreateFontA.
struct FontSpec {
    int height = 0;  // > 0: cell height (ascent + descent); < 0: character height
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    std::string face;  // GBK
};

// A font object (HFONT). Whoever created it deletes it, never while it is selected.
class Font {
public:
    virtual ~Font() = default;
    virtual const FontSpec& spec() const = 0;
};

// A device-independent bitmap as StretchDIBits takes it: the BITMAPINFOHEADER
// fields that matter and the pixel rows (each padded to 4 bytes). Not owned.
struct Dib {
    int32_t width = 0;
    int32_t height = 0;  // > 0: rows stored bottom-up; < 0: top-down
    uint16_t bitCount = 0;
    uint32_t compression = 0;  // 0: BI_RGB
    const uint8_t* bits = nullptr;
    size_t bitsSize = 0;
};

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // GetDeviceCaps(LOGPIXELSY).
    virtual int logPixelsY() = 0;

    // CreateFontA; null when the device cannot make the font.
    virtual std::unique_ptr<Font> createFont(const FontSpec& spec) = 0;
    // SelectObject with a font: returns the font it displaced, which may be the
    // device context's own first font (owned by the device context).
    virtual Font* selectFont(Font* font) = 0;

    // DrawTextA: count bytes of GBK text into rect with the TEXT_* format bits,
    // clipped to rect. Returns the height of the text drawn, 0 on failure.
    virtual int drawText(const char* text, int count, const Rect& rect, unsigned format) = 0;

    // MoveToEx and LineTo with the current pen.
    virtual bool moveTo(int x, int y) = 0;
    virtual bool lineTo(int x, int y) = 0;
    // Rectangle: outlined with the current pen, filled with the current brush.
    virtual bool rectangle(const Rect& rect) = 0;

    // SetStretchBltMode; returns the previous mode, 0 on failure.
    virtual int setStretchMode(int mode) = 0;
    // StretchDIBits: the source rectangle of the DIB (in its own pixels, y from the
    // top) stretched onto the destination rectangle. Returns the number of scan
    // lines copied, 0 on failure.
    virtual int stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                           int srcWidth, int srcHeight, const Dib& dib, uint32_t rop) = 0;

    // IPicture::Render: the whole picture stretched to fill rect, upright.
    virtual bool drawPicture(const Picture& picture, const Rect& rect) = 0;
};

}  // namespace platform
