// SPDX-License-Identifier: MIT
// One printed page as a file: PDF (an A4 sheet with the printable area centred,
// vector text with its fonts embedded), PNG (the printable area, one pixel per dot,
// on white) or SVG (the printable area). The page's device context draws in dots.
#pragma once

#include "platform/draw/cairo/cairo_dc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

enum class PageFormat { Pdf, Png, Svg };

// The format named by a path's extension (".pdf", ".png", ".svg", any case).
bool pageFormatOf(const std::string& path, PageFormat& format);

// The printable area of an A4 sheet: 4754 x 6807 dots at 600 dots per inch.
int pageWidthDots(int dpi);
int pageHeightDots(int dpi);

class PageSurface {
public:
    // Null when the surface cannot be made (memory, a dpi outside 1 to 2400).
    static std::unique_ptr<PageSurface> create(PageFormat format, int dpi,
                                               FontMap fonts = FontMap::standard());
    ~PageSurface();
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    CairoDeviceContext& deviceContext() { return *dc_; }
    PageFormat format() const { return format_; }
    int dpi() const { return dpi_; }

    // PNG pages: the page's pixels (RGB24), to read before finishing.
    cairo_surface_t* image() const;

    // Ends the page and gives the file's bytes. The device context must not be
    // drawn on afterwards. False when Cairo reports an error.
    bool finish(std::vector<uint8_t>& file);
    // finish, then the bytes written to path (replacing it). False on any failure;
    // a partly written file is removed.
    bool finishToFile(const std::string& path);

private:
    PageSurface(PageFormat format, int dpi);

    PageFormat format_;
    int dpi_;
    std::vector<uint8_t> stream_;  // what the PDF and SVG surfaces write
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoDeviceContext> dc_;
    bool finished_ = false;
};

}  // namespace platform
