// SPDX-License-Identifier: MIT
// Pictures loaded by gdk-pixbuf: BMP, JPEG, GIF (its first frame), PNG, ICO, TIFF
// and whatever other loaders the system has.
#include "platform/draw/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <new>
#include <string>

namespace platform {
namespace {

// IPicture gives a bitmap's extent at the screen's 96 dots per inch.
int himetricOf(int pixels) { return int((int64_t(pixels) * 2540 + 48) / 96); }

class PixbufPicture final : public Picture {
public:
    PixbufPicture(GdkPixbuf* pixbuf, std::vector<uint8_t> jpeg) : pixbuf_(pixbuf), jpeg_(std::move(jpeg)) {}
    ~PixbufPicture() override { g_object_unref(pixbuf_); }
    PixbufPicture(const PixbufPicture&) = delete;
    PixbufPicture& operator=(const PixbufPicture&) = delete;

    int widthHimetric() const override { return himetricOf(gdk_pixbuf_get_width(pixbuf_)); }
    int heightHimetric() const override { return himetricOf(gdk_pixbuf_get_height(pixbuf_)); }

    bool toPixels(PixelImage& out) const override {
        const int width = gdk_pixbuf_get_width(pixbuf_), height = gdk_pixbuf_get_height(pixbuf_);
        try {
            out.pixels.assign(size_t(width) * size_t(height), 0);
            out.jpeg = jpeg_;
        } catch (const std::bad_alloc&) {
            return false;
        }
        out.width = width;
        out.height = height;
        out.alpha = gdk_pixbuf_get_has_alpha(pixbuf_);
        forEachPixel([&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            out.pixels[size_t(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        });
        return true;
    }

    // A 24-bit bottom-up BMP; transparent parts are laid on white, the paper.
    bool saveToBytes(std::vector<uint8_t>& out) const override {
        const int64_t width = gdk_pixbuf_get_width(pixbuf_), height = gdk_pixbuf_get_height(pixbuf_);
        const int64_t stride = (width * 3 + 3) / 4 * 4;
        const int64_t size = 54 + stride * height;
        if (size > 0x7FFFFFFF) return false;
        try {
            out.assign(size_t(size), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto put = [&](size_t at, uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) out[at + i] = uint8_t(value >> (8 * i));
        };
        out[0] = 'B';
        out[1] = 'M';
        put(2, uint32_t(size), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, uint32_t(width), 4);
        put(22, uint32_t(height), 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, uint32_t(stride * height), 4);
        forEachPixel([&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            auto onWhite = [a](uint32_t c) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
            uint8_t* p = &out[size_t(54 + (height - 1 - y) * stride + 3 * x)];
            p[0] = onWhite(b);
            p[1] = onWhite(g);
            p[2] = onWhite(r);
        });
        return true;
    }

private:
    template <typename Fn>
    void forEachPixel(Fn fn) const {
        const int width = gdk_pixbuf_get_width(pixbuf_), height = gdk_pixbuf_get_height(pixbuf_);
        const int channels = gdk_pixbuf_get_n_channels(pixbuf_);
        const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf_);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf_);
        const guchar* data = gdk_pixbuf_read_pixels(pixbuf_);
        for (int y = 0; y < height; ++y) {
            const guchar* row = data + size_t(y) * stride;
            for (int x = 0; x < width; ++x) {
                const guchar* p = row + size_t(x) * channels;
                fn(x, y, p[0], p[1], p[2], alpha ? p[3] : 255u);
            }
        }
    }

    GdkPixbuf* pixbuf_;
    std::vector<uint8_t> jpeg_;
};

bool isJpeg(GdkPixbufLoader* loader) {
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    bool jpeg = name && std::string(name) == "jpeg";
    g_free(name);
    return jpeg;
}

}  // namespace

LoadedPicture loadPicture(const uint8_t* bytes, size_t count) {
    LoadedPicture result;
    if (!bytes || count == 0) return result;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    bool written = gdk_pixbuf_loader_write(loader, bytes, count, &error);
    g_clear_error(&error);
    bool closed = gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (written && closed && pixbuf && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
        gdk_pixbuf_get_n_channels(pixbuf) >= 3) {
        g_object_ref(pixbuf);
        try {
            std::vector<uint8_t> jpeg;
            if (isJpeg(loader)) jpeg.assign(bytes, bytes + count);
            result.picture = std::make_unique<PixbufPicture>(pixbuf, std::move(jpeg));
            result.status = PictureLoad::Loaded;
        } catch (const std::bad_alloc&) {
            g_object_unref(pixbuf);
            result.status = PictureLoad::OutOfMemory;
        }
    }
    g_object_unref(loader);
    return result;
}

}  // namespace platform
