// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/cairo_dc.h"

#include "platform/draw/cairo/cairo_images.h"
#include "platform/draw/cairo/font_matching.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

CairoDeviceContext::CairoDeviceContext(cairo_t* cr, int dpi, FontMap fonts)
    : cr_(cr), dpi_(dpi > 0 ? dpi : 600), fonts_(std::move(fonts)), pango_(pango_cairo_create_context(cr)),
      attributes_(pango_attr_list_new()) {
    // Unhinted outlines and positions: text scales with the page, as on a printer.
    const CairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_.get(), options.get());
    pango_context_set_round_glyph_positions(pango_.get(), FALSE);
    // GDI draws each character with the glyph of the character map, in no language's
    // local forms: Noto's SC faces give digits after Latin letters other glyphs by
    // their 'locl' feature.
    pango_attr_list_insert(attributes_.get(), pango_attr_font_features_new("locl=0"));

    FontSpec own;
    own.height = defaultFontHeight(dpi_);
    own.face = "\xCB\xCE\xCC\xE5";  // 宋体
    ownFont_ = matchFont(pango_.get(), fonts_, own, dpi_);
    current_ = ownFont_.get();
}

CairoDeviceContext::~CairoDeviceContext() = default;

std::unique_ptr<Font> CairoDeviceContext::createFont(const FontSpec& spec) {
    return matchFont(pango_.get(), fonts_, spec, dpi_);
}

CellMetrics CairoDeviceContext::metricsOf(const Font& font) const {
    auto* f = dynamic_cast<const MatchedFont*>(&font);
    return f ? f->metrics() : CellMetrics{};
}

std::string CairoDeviceContext::familyOf(const Font& font) const {
    auto* f = dynamic_cast<const MatchedFont*>(&font);
    return f ? f->family() : std::string();
}

Font* CairoDeviceContext::selectFont(Font* font) {
    auto* f = dynamic_cast<MatchedFont*>(font);
    if (!f) return nullptr;
    Font* displaced = current_;
    current_ = f;
    return displaced;
}

void CairoDeviceContext::fillDots(double x, double y, double width, double height, double grey) {
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
}

bool CairoDeviceContext::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    return true;
}

// The pen is GDI's default: solid black, one dot wide. A line covers the dots from
// its start up to, not including, its end.
bool CairoDeviceContext::lineTo(int x, int y) {
    if (y == y_ && x != x_) {
        int from = x > x_ ? x_ : x + 1;
        fillDots(from, y, std::abs(x - x_), 1, 0.0);
    } else if (x == x_ && y != y_) {
        int from = y > y_ ? y_ : y + 1;
        fillDots(x, from, 1, std::abs(y - y_), 0.0);
    } else if (x != x_ || y != y_) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 1.0);
        cairo_move_to(cr_, x_ + 0.5, y_ + 0.5);
        cairo_line_to(cr_, x + 0.5, y + 0.5);
        cairo_stroke(cr_);
    }
    x_ = x;
    y_ = y;
    return true;
}

// Outline inside the rectangle, on its first and last rows and columns; the inside
// filled with the default white brush.
bool CairoDeviceContext::rectangle(const Rect& r) {
    int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    if (right - left < 2 || bottom - top < 2) return true;
    fillDots(left, top, right - left, bottom - top, 1.0);
    fillDots(left, top, right - left, 1, 0.0);
    fillDots(left, bottom - 1, right - left, 1, 0.0);
    fillDots(left, top, 1, bottom - top, 0.0);
    fillDots(right - 1, top, 1, bottom - top, 0.0);
    return true;
}

int CairoDeviceContext::setStretchMode(int mode) {
    if (mode < 1 || mode > 4) return 0;
    int previous = stretchMode_;
    stretchMode_ = mode;
    return previous;
}

int CairoDeviceContext::stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                                   int ySrc, int srcWidth, int srcHeight, const Dib& dib, uint32_t rop) {
    if (rop != ROP_SRCCOPY || srcWidth <= 0 || srcHeight <= 0 || destWidth == 0 || destHeight == 0) return 0;
    const CairoSurface image = imageOfDib(dib);
    if (!image) return 0;
    const int rows = cairo_image_surface_get_height(image.get());
    if (xSrc < 0 || ySrc < 0 || xSrc + srcWidth > dib.width || ySrc + srcHeight > rows) return 0;
    cairo_save(cr_);
    cairo_translate(cr_, xDest, yDest);
    cairo_scale(cr_, double(destWidth) / srcWidth, double(destHeight) / srcHeight);
    cairo_set_source_surface(cr_, image.get(), -xSrc, -ySrc);
    // Halftone averages when shrinking; enlarged modules keep their sharp edges.
    bool shrinking = std::abs(destWidth) < srcWidth || std::abs(destHeight) < srcHeight;
    cairo_filter_t filter = stretchMode_ == STRETCH_HALFTONE && shrinking ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
    cairo_pattern_set_filter(cairo_get_source(cr_), filter);
    cairo_rectangle(cr_, 0, 0, srcWidth, srcHeight);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS ? srcHeight : 0;
}

bool CairoDeviceContext::drawPicture(const Picture& picture, const Rect& r) {
    PixelImage pixels;
    CairoSurface image;
    if (cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_PDF && picture.toJpeg(pixels))
        image = imageOfJpeg(pixels);
    if (!image) {
        pixels = PixelImage();
        if (!picture.toPixels(pixels) || !(image = imageOfPixels(pixels))) return false;
    }

    const int width = r.right - r.left, height = r.bottom - r.top;
    bool drawn = true;
    if (width != 0 && height != 0) {
        cairo_save(cr_);
        cairo_translate(cr_, r.left, r.top);
        cairo_scale(cr_, double(width) / pixels.width, double(height) / pixels.height);
        cairo_set_source_surface(cr_, image.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        // On a raster page the edge pixels are stretched out to the rectangle's edge
        // instead of fading; a vector page places the picture exactly anyway.
        if (cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE)
            cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr_, 0, 0, pixels.width, pixels.height);
        cairo_fill(cr_);
        cairo_restore(cr_);
        drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    }
    return drawn;
}

}  // namespace platform
