// SPDX-License-Identifier: MIT
#include "platform/scanfile/pdf_document.h"

#include "platform/draw/picture_limit.h"

#include <cairo.h>
#include <poppler.h>

#include <cmath>
#include <new>

namespace platform {
namespace {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

class PdfDocument final : public ScanDocument {
public:
    PdfDocument(std::shared_ptr<const std::vector<uint8_t>> bytes, PopplerDocument* document, int dpi)
        : bytes_(std::move(bytes)), document_(document), dpi_(dpi) {}

    int pageCount() const override { return poppler_document_get_n_pages(document_.get()); }

    bool page(int index, GreyImage& out, std::string& message) const override {
        std::unique_ptr<PopplerPage, GObjectUnref> page(
            index >= 0 && index < pageCount() ? poppler_document_get_page(document_.get(), index) : nullptr);
        if (!page) {
            message = "no page " + std::to_string(index + 1);
            return false;
        }
        double widthPt = 0, heightPt = 0;
        poppler_page_get_size(page.get(), &widthPt, &heightPt);
        const double scale = dpi_ / 72.0;
        const double w = std::ceil(widthPt * scale), h = std::ceil(heightPt * scale);
        if (!(w >= 1 && h >= 1 && w < 1e9 && h < 1e9) || !pictureSizeAllowed(int64_t(w), int64_t(h))) {
            message = "a page of " + std::to_string(int64_t(w)) + " x " + std::to_string(int64_t(h)) +
                      " pixels at " + std::to_string(dpi_) + " dpi is above the limit of " +
                      std::to_string(MAX_PICTURE_PIXELS) + " pixels";
            return false;
        }
        const int width = int(w), height = int(h);
        std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            message = "out of memory";
            return false;
        }
        {
            std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_paint(cr.get());
            cairo_scale(cr.get(), scale, scale);
            poppler_page_render(page.get(), cr.get());
        }
        cairo_surface_flush(surface.get());
        try {
            out.pixels.resize(size_t(width) * size_t(height));
        } catch (const std::bad_alloc&) {
            message = "out of memory";
            return false;
        }
        out.width = width;
        out.height = height;
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            uint8_t* grey = out.pixels.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x) {
                const uint32_t p = row[x];
                grey[x] = uint8_t(((p >> 16 & 255) * 299 + (p >> 8 & 255) * 587 + (p & 255) * 114) / 1000);
            }
        }
        return true;
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;  // poppler reads from them
    std::unique_ptr<PopplerDocument, GObjectUnref> document_;
    int dpi_;
};

}  // namespace

OpenedScan openPdfDocument(std::shared_ptr<const std::vector<uint8_t>> bytes, int dpi) {
    OpenedScan opened;
    if (dpi < MIN_PDF_DPI || dpi > MAX_PDF_DPI) {
        opened.message = "PDF resolution must be " + std::to_string(MIN_PDF_DPI) + " to " +
                         std::to_string(MAX_PDF_DPI) + " dpi";
        return opened;
    }
    // poppler reads the bytes in place; the document keeps them alive.
    GBytes* view = g_bytes_new_static(bytes->data(), bytes->size());
    GError* error = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(view, nullptr, &error);
    g_bytes_unref(view);
    if (!document) {
        const bool encrypted = error && error->domain == POPPLER_ERROR && error->code == POPPLER_ERROR_ENCRYPTED;
        opened.message = encrypted ? "encrypted PDF file: it needs a password" : "damaged PDF file";
        g_clear_error(&error);
        return opened;
    }
    if (poppler_document_get_n_pages(document) <= 0) {
        g_object_unref(document);
        opened.message = "PDF file with no pages";
        return opened;
    }
    try {
        opened.document = std::make_unique<PdfDocument>(std::move(bytes), document, dpi);
    } catch (const std::bad_alloc&) {
        g_object_unref(document);
        opened.message = "out of memory";
    }
    return opened;
}

}  // namespace platform
