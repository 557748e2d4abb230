// SPDX-License-Identifier: MIT
// The forms' device context over a caller's HDC, drawn with real GDI.
#pragma once

#include "platform/draw/device_context.h"

#include <windows.h>

#include <memory>

namespace platform {

class GdiDeviceContext final : public DeviceContext {
public:
    // dc stays the caller's: it is drawn on, never released or deleted.
    explicit GdiDeviceContext(HDC dc);
    ~GdiDeviceContext() override;
    GdiDeviceContext(const GdiDeviceContext&) = delete;
    GdiDeviceContext& operator=(const GdiDeviceContext&) = delete;

    int logPixelsY() override;
    // A font deletes its HFONT when destroyed; if it is still selected then, the
    // device context's own font is selected back first.
    std::unique_ptr<Font> createFont(const FontSpec& spec) override;
    Font* selectFont(Font* font) override;
    int drawText(const char* text, int count, const Rect& rect, unsigned format) override;
    bool moveTo(int x, int y) override;
    bool lineTo(int x, int y) override;
    bool rectangle(const Rect& rect) override;
    int setStretchMode(int mode) override;
    // The DIB goes into a DIB section of a display-compatible memory device context,
    // which is stretched onto the device with StretchBlt.
    int stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                   int srcWidth, int srcHeight, const Dib& dib, uint32_t rop) override;
    bool drawPicture(const Picture& picture, const Rect& rect) override;

private:
    class GdiFont;

    HDC dc_;
    std::unique_ptr<GdiFont> ownFont_;  // the font the caller had selected
    Font* current_;
    HGDIOBJ currentHandle_;
};

}  // namespace platform
