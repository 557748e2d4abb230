// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/cairo_images.h"

#include "pdf417/dib.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Cairo's image surfaces hold at most this many pixels across and down.
constexpr int64_t CAIRO_MAX_SIDE = 32767;

CairoSurface newImage(cairo_format_t format, int width, int height) {
    CairoSurface image(cairo_image_surface_create(format, width, height));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return image;
}

// Lets a PDF take the JPEG file as it is instead of coding the image's pixels again.
// Set after the pixels: marking the surface dirty drops it.
bool attachJpeg(cairo_surface_t* image, const std::vector<uint8_t>& jpeg) {
    void* copy = std::malloc(jpeg.size());
    if (!copy) return false;
    std::memcpy(copy, jpeg.data(), jpeg.size());
    return cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_JPEG, static_cast<unsigned char*>(copy), jpeg.size(),
                                       std::free, copy) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

CairoSurface imageOfDib(const Dib& dib) {
    if (!dib.bits || dib.width <= 0 || dib.height == 0 || dib.compression != pdf417::BMP_COMPRESSION_RGB) return nullptr;
    if (dib.bitCount != 16 && dib.bitCount != 24 && dib.bitCount != 32) return nullptr;
    const int64_t rows = int64_t(pdf417::dibRows(dib.height));
    const int64_t stride = pdf417::dibRowStride(dib.width, dib.bitCount);
    if (rows > CAIRO_MAX_SIDE || dib.width > CAIRO_MAX_SIDE || uint64_t(stride * rows) > dib.bitsSize) return nullptr;
    CairoSurface image = newImage(CAIRO_FORMAT_RGB24, dib.width, int(rows));
    if (!image) return nullptr;
    cairo_surface_flush(image.get());
    unsigned char* out = cairo_image_surface_get_data(image.get());
    const int outStride = cairo_image_surface_get_stride(image.get());
    for (int64_t y = 0; y < rows; ++y) {
        const int64_t stored = dib.height > 0 ? rows - 1 - y : y;
        const uint8_t* in = dib.bits + stored * stride;
        auto* row = reinterpret_cast<uint32_t*>(out + y * outStride);
        for (int x = 0; x < dib.width; ++x) {
            uint32_t r, g, b;
            if (dib.bitCount == 16) {
                uint32_t v = pdf417::get16(in + 2 * x);
                r = (v >> 10 & 31) * 255 / 31;
                g = (v >> 5 & 31) * 255 / 31;
                b = (v & 31) * 255 / 31;
            } else {
                const uint8_t* p = in + x * (dib.bitCount / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            row[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

CairoSurface imageOfPixels(const PixelImage& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    if (pixels.pixels.size() < size_t(pixels.width) * size_t(pixels.height)) return nullptr;
    CairoSurface image = newImage(pixels.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
    if (!image) return nullptr;
    cairo_surface_flush(image.get());
    unsigned char* out = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out + y * stride);
        const uint32_t* in = pixels.pixels.data() + size_t(y) * pixels.width;
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t p = in[x], a = p >> 24;
            if (a == 255) {
                row[x] = p;
                continue;
            }
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | premultiply(p >> 16 & 255) << 16 | premultiply(p >> 8 & 255) << 8 |
                     premultiply(p & 255);
        }
    }
    cairo_surface_mark_dirty(image.get());
    if (!pixels.jpeg.empty()) attachJpeg(image.get(), pixels.jpeg);
    return image;
}

CairoSurface imageOfJpeg(const PixelImage& jpeg) {
    if (jpeg.width <= 0 || jpeg.height <= 0 || jpeg.jpeg.empty()) return nullptr;
    CairoSurface image = newImage(CAIRO_FORMAT_RGB24, jpeg.width, jpeg.height);
    if (!image || !attachJpeg(image.get(), jpeg.jpeg)) return nullptr;
    return image;
}

}  // namespace platform
