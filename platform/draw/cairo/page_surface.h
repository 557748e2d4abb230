// SPDX-License-Identifier: MIT
// Printed pages as files: PDF (A4 sheets with the printable area centred, vector text,
// each font embedded once for the whole document), PNG (the printable area, one pixel
// per dot, on white) or SVG (the printable area). A PDF holds all its pages; PNG and
// SVG give one file per page. The pages' device contexts draw in dots.
#pragma once

#include "platform/draw/cairo/cairo_dc.h"
#include "platform/draw/cairo/cairo_handles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace platform {

enum class PageFormat { Pdf, Png, Svg };

// The format named by a path's extension (".pdf", ".png", ".svg", any case).
bool pageFormatOf(const std::string& path, PageFormat& format);

// The printable area of an A4 sheet: 4754 x 6807 dots at 600 dots per inch.
int pageWidthDots(int dpi);
int pageHeightDots(int dpi);

// The file of page `index` (from 0) of `count` pages written as PNG or SVG to `path`:
// the path itself for a single page, else the name with "-N" before the extension,
// N counted from 1 and zero-padded to the width of count ("job.png" of 12 pages:
// "job-01.png" to "job-12.png"), so that the names sort in page order.
std::string pageFilePath(const std::string& path, int index, int count);

// One page drawn on its own, for instance on another thread, and placed into a
// document later with PageSurface::placeRecording. It keeps the drawing as vectors.
class PageRecording {
public:
    static std::unique_ptr<PageRecording> create(int dpi, FontMap fonts = FontMap::standard());
    ~PageRecording();
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    CairoDeviceContext& deviceContext() { return *dc_; }
    int dpi() const { return dpi_; }

private:
    friend class PageSurface;
    explicit PageRecording(int dpi) : dpi_(dpi) {}
    bool end();

    int dpi_;
    CairoSurface surface_;
    CairoContext cr_;
    std::unique_ptr<CairoDeviceContext> dc_;
};

class PageSurface {
public:
    // Null when the surface cannot be made (memory, a dpi outside 1 to 2400).
    static std::unique_ptr<PageSurface> create(PageFormat format, int dpi,
                                               FontMap fonts = FontMap::standard());
    ~PageSurface();
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    // The device context of the current page. Each page has its own, as fresh as the
    // first: a reference taken before startPage must not be used after it.
    CairoDeviceContext& deviceContext() { return *dc_; }
    PageFormat format() const { return format_; }
    int dpi() const { return dpi_; }
    // The pages so far, the current one included.
    int pageCount() const { return pageCount_; }

    // Ends the current page and starts a blank one. False when Cairo reports an
    // error; the surface is then only good for being dropped.
    bool startPage();
    // Draws a recording (of the same dpi) on the current page; the recording cannot
    // be drawn on afterwards. False when Cairo reports an error.
    bool placeRecording(PageRecording& recording);

    // PNG pages: the current page's pixels (RGB24), to read before finishing.
    cairo_surface_t* image() const;

    // Ends the document and gives its files' bytes: one file for a PDF, one per page
    // for PNG and SVG. The device context must not be drawn on afterwards. False
    // when Cairo reports an error or the surface was finished before.
    bool finish(std::vector<std::vector<uint8_t>>& files);
    // The same for a document of one file (a PDF, or a single PNG or SVG page).
    bool finish(std::vector<uint8_t>& file);
    // finish, then the files written to path (PNG and SVG pages named by
    // pageFilePath), each complete or not at all (platform/files/whole_file.h).
    // False on any failure; the files that were at those paths stay as they were.
    bool finishToFile(const std::string& path);

private:
    PageSurface(PageFormat format, int dpi, FontMap fonts);
    bool beginPage();
    bool endPage();

    PageFormat format_;
    int dpi_;
    FontMap fonts_;
    int pageCount_ = 0;
    std::vector<uint8_t> stream_;              // what the PDF and SVG surfaces write
    std::vector<std::vector<uint8_t>> files_;  // PNG and SVG pages ended so far
    CairoSurface surface_;
    CairoContext cr_;
    std::unique_ptr<CairoDeviceContext> dc_;
    bool finished_ = false;
};

}  // namespace platform
