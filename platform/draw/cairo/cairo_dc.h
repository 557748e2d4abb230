// SPDX-License-Identifier: MIT
// A device context drawn with Cairo and Pango. It behaves as a fresh GDI device
// context does: black 1-dot pen, white brush, black text on an opaque white
// background, fonts matched by cell height.
#pragma once

#include "platform/draw/cairo/cairo_handles.h"
#include "platform/draw/cairo/font_map.h"
#include "platform/draw/cairo/font_matching.h"
#include "platform/draw/device_context.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class CairoDeviceContext final : public DeviceContext {
public:
    // Draws with cr, whose user space is in device dots of a device of `dpi` dots
    // per inch. cr must outlive the device context.
    CairoDeviceContext(cairo_t* cr, int dpi, FontMap fonts = FontMap::standard());
    ~CairoDeviceContext() override;
    CairoDeviceContext(const CairoDeviceContext&) = delete;
    CairoDeviceContext& operator=(const CairoDeviceContext&) = delete;

    // Metrics of a font this device context made; zeros for any other.
    CellMetrics metricsOf(const Font& font) const;
    // The family name the font was matched to.
    std::string familyOf(const Font& font) const;

    int logPixelsY() override { return dpi_; }
    std::unique_ptr<Font> createFont(const FontSpec& spec) override;
    Font* selectFont(Font* font) override;
    int drawText(const char* text, int count, const Rect& rect, unsigned format) override;
    bool moveTo(int x, int y) override;
    bool lineTo(int x, int y) override;
    bool rectangle(const Rect& rect) override;
    int setStretchMode(int mode) override;
    int stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                   int srcWidth, int srcHeight, const Dib& dib, uint32_t rop) override;
    bool drawPicture(const Picture& picture, const Rect& rect) override;

private:
    void fillDots(double x, double y, double width, double height, double grey);
    // Text drawing (cairo_text.cpp).
    cairo_scaled_font_t* emboldenedTwin(PangoFont* font);
    void showEmboldened(PangoLayoutLine* line);

    struct EmboldenedFont {
        CairoScaledFont regular;
        CairoScaledFont bold;  // made for the regular
    };

    cairo_t* cr_;
    int dpi_;
    FontMap fonts_;
    GObjectRef<PangoContext> pango_;
    PangoAttributes attributes_;  // of every text
    std::unique_ptr<MatchedFont> ownFont_;
    MatchedFont* current_;
    std::vector<EmboldenedFont> emboldened_;
    int x_ = 0;
    int y_ = 0;
    int stretchMode_ = 1;  // BLACKONWHITE
};

}  // namespace platform
