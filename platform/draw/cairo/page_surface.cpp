// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/page_surface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {
namespace {

constexpr double A4_WIDTH_PT = 210.0 / 25.4 * 72.0;
constexpr double A4_HEIGHT_PT = 297.0 / 25.4 * 72.0;
constexpr int AREA_WIDTH_600 = 4754;
constexpr int AREA_HEIGHT_600 = 6807;

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    try {
        out->insert(out->end(), data, data + length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool pageFormatOf(const std::string& path, PageFormat& format) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "pdf") format = PageFormat::Pdf;
    else if (ext == "png") format = PageFormat::Png;
    else if (ext == "svg") format = PageFormat::Svg;
    else return false;
    return true;
}

int pageWidthDots(int dpi) { return (AREA_WIDTH_600 * dpi + 300) / 600; }
int pageHeightDots(int dpi) { return (AREA_HEIGHT_600 * dpi + 300) / 600; }

PageSurface::PageSurface(PageFormat format, int dpi) : format_(format), dpi_(dpi) {}

std::unique_ptr<PageSurface> PageSurface::create(PageFormat format, int dpi, FontMap fonts) {
    if (dpi < 1 || dpi > 2400) return nullptr;
    std::unique_ptr<PageSurface> page(new PageSurface(format, dpi));
    const int width = pageWidthDots(dpi), height = pageHeightDots(dpi);
    const double pointsPerDot = 72.0 / dpi;
    switch (format) {
    case PageFormat::Png:
        page->surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        break;
    case PageFormat::Pdf:
        page->surface_ = cairo_pdf_surface_create_for_stream(appendTo, &page->stream_, A4_WIDTH_PT, A4_HEIGHT_PT);
        break;
    case PageFormat::Svg:
        page->surface_ = cairo_svg_surface_create_for_stream(appendTo, &page->stream_, width * pointsPerDot,
                                                             height * pointsPerDot);
        break;
    }
    if (cairo_surface_status(page->surface_) != CAIRO_STATUS_SUCCESS) return nullptr;
    page->cr_ = cairo_create(page->surface_);
    if (cairo_status(page->cr_) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (format == PageFormat::Png) {
        cairo_set_source_rgb(page->cr_, 1, 1, 1);  // the paper
        cairo_paint(page->cr_);
    } else {
        if (format == PageFormat::Pdf) {
            cairo_translate(page->cr_, (A4_WIDTH_PT - width * pointsPerDot) / 2,
                            (A4_HEIGHT_PT - height * pointsPerDot) / 2);
        }
        cairo_scale(page->cr_, pointsPerDot, pointsPerDot);
    }
    page->dc_ = std::make_unique<CairoDeviceContext>(page->cr_, dpi, std::move(fonts));
    return page;
}

PageSurface::~PageSurface() {
    dc_.reset();
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_surface_t* PageSurface::image() const { return format_ == PageFormat::Png ? surface_ : nullptr; }

bool PageSurface::finish(std::vector<uint8_t>& file) {
    file.clear();
    if (finished_) return false;
    finished_ = true;
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return false;
    if (format_ == PageFormat::Png) {
        cairo_surface_flush(surface_);
        if (cairo_surface_write_to_png_stream(surface_, appendTo, &file) != CAIRO_STATUS_SUCCESS) return false;
        return true;
    }
    cairo_surface_finish(surface_);  // emits the page
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return false;
    file.swap(stream_);
    return true;
}

bool PageSurface::finishToFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!finish(bytes)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace platform
