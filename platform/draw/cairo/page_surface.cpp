// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/page_surface.h"

#include "platform/files/whole_file.h"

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

std::string pageFilePath(const std::string& path, int index, int count) {
    if (count <= 1) return path;
    const size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    std::string number = std::to_string(index + 1);
    number.insert(0, std::to_string(count).size() - number.size(), '0');
    return path.substr(0, dot) + "-" + number + path.substr(dot);
}

std::unique_ptr<PageRecording> PageRecording::create(int dpi, FontMap fonts) {
    if (dpi < 1 || dpi > 2400) return nullptr;
    std::unique_ptr<PageRecording> page(new PageRecording(dpi));
    const cairo_rectangle_t extents{0, 0, double(pageWidthDots(dpi)), double(pageHeightDots(dpi))};
    page->surface_.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    if (cairo_surface_status(page->surface_.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    page->cr_.reset(cairo_create(page->surface_.get()));
    if (cairo_status(page->cr_.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    page->dc_ = std::make_unique<CairoDeviceContext>(page->cr_.get(), dpi, std::move(fonts));
    return page;
}

bool PageRecording::end() {
    if (!cr_) return false;
    dc_.reset();
    const bool ok = cairo_status(cr_.get()) == CAIRO_STATUS_SUCCESS;
    cr_.reset();
    return ok;
}

PageRecording::~PageRecording() {
    dc_.reset();  // before the context it draws on
}

PageSurface::PageSurface(PageFormat format, int dpi, FontMap fonts)
    : format_(format), dpi_(dpi), fonts_(std::move(fonts)) {}

std::unique_ptr<PageSurface> PageSurface::create(PageFormat format, int dpi, FontMap fonts) {
    if (dpi < 1 || dpi > 2400) return nullptr;
    std::unique_ptr<PageSurface> page(new PageSurface(format, dpi, std::move(fonts)));
    if (format == PageFormat::Png) {
        page->surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidthDots(dpi), pageHeightDots(dpi)));
    } else if (format == PageFormat::Pdf) {
        page->surface_.reset(cairo_pdf_surface_create_for_stream(appendTo, &page->stream_, A4_WIDTH_PT, A4_HEIGHT_PT));
    }
    if (page->surface_ && cairo_surface_status(page->surface_.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (!page->beginPage()) return nullptr;
    return page;
}

// A fresh cairo context and device context on the page; SVG pages are surfaces of
// their own, PDF pages follow each other on the one surface, PNG pages reuse the image.
bool PageSurface::beginPage() {
    const int width = pageWidthDots(dpi_), height = pageHeightDots(dpi_);
    const double pointsPerDot = 72.0 / dpi_;
    if (format_ == PageFormat::Svg) {
        stream_.clear();
        surface_.reset(cairo_svg_surface_create_for_stream(appendTo, &stream_, width * pointsPerDot, height * pointsPerDot));
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    cr_.reset(cairo_create(surface_.get()));
    cairo_t* cr = cr_.get();
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
    if (format_ == PageFormat::Png) {
        cairo_set_source_rgb(cr, 1, 1, 1);  // the paper
        cairo_paint(cr);
    } else {
        if (format_ == PageFormat::Pdf) {
            cairo_translate(cr, (A4_WIDTH_PT - width * pointsPerDot) / 2, (A4_HEIGHT_PT - height * pointsPerDot) / 2);
        }
        cairo_scale(cr, pointsPerDot, pointsPerDot);
    }
    dc_ = std::make_unique<CairoDeviceContext>(cr, dpi_, fonts_);
    ++pageCount_;
    return true;
}

// Ends the current page: a PDF page is shown, a PNG or SVG page encoded into files_.
bool PageSurface::endPage() {
    dc_.reset();
    bool ok = cairo_status(cr_.get()) == CAIRO_STATUS_SUCCESS;
    if (ok && format_ == PageFormat::Pdf) cairo_show_page(cr_.get());
    cr_.reset();
    if (!ok) return false;
    if (format_ == PageFormat::Png) {
        std::vector<uint8_t> png;
        cairo_surface_flush(surface_.get());
        if (cairo_surface_write_to_png_stream(surface_.get(), appendTo, &png) != CAIRO_STATUS_SUCCESS) return false;
        files_.push_back(std::move(png));
    } else if (format_ == PageFormat::Svg) {
        cairo_surface_finish(surface_.get());
        ok = cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS;
        surface_.reset();
        if (!ok) return false;
        files_.push_back(std::move(stream_));
        stream_.clear();
    }
    return true;
}

PageSurface::~PageSurface() {
    dc_.reset();  // before the context it draws on
}

cairo_surface_t* PageSurface::image() const { return format_ == PageFormat::Png ? surface_.get() : nullptr; }

bool PageSurface::startPage() {
    if (finished_ || !cr_) return false;
    if (!endPage()) {
        finished_ = true;
        return false;
    }
    return beginPage();
}

bool PageSurface::placeRecording(PageRecording& recording) {
    if (finished_ || !cr_ || recording.dpi() != dpi_ || !recording.end()) return false;
    cairo_t* cr = cr_.get();
    cairo_save(cr);
    cairo_set_source_surface(cr, recording.surface_.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool PageSurface::finish(std::vector<std::vector<uint8_t>>& files) {
    files.clear();
    if (finished_ || !cr_) return false;
    finished_ = true;
    if (!endPage()) return false;
    if (format_ == PageFormat::Pdf) {
        cairo_surface_finish(surface_.get());  // writes the fonts, subset over all pages
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) return false;
        files_.push_back(std::move(stream_));
        stream_.clear();
    }
    files.swap(files_);
    return true;
}

bool PageSurface::finish(std::vector<uint8_t>& file) {
    file.clear();
    std::vector<std::vector<uint8_t>> files;
    if (!finish(files) || files.size() != 1) return false;
    file.swap(files[0]);
    return true;
}

bool PageSurface::finishToFile(const std::string& path) {
    std::vector<std::vector<uint8_t>> files;
    if (!finish(files)) return false;
    // Every page's file is written before any replaces its target: a failure leaves
    // all the earlier files as they were.
    std::vector<WholeFile> outputs(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (!outputs[i].open(pageFilePath(path, int(i), int(files.size()))) ||
            !outputs[i].write(files[i].data(), files[i].size()))
            return false;
    }
    bool committed = true;
    for (WholeFile& output : outputs) committed = output.commit() && committed;
    return committed;
}

}  // namespace platform
