// SPDX-License-Identifier: MIT
// Pictures loaded by gdk-pixbuf: BMP, JPEG, GIF (its first frame), PNG, ICO, TIFF
// and whatever other loaders the system has.
#include "platform/draw/pixbuf/pixbuf_picture.h"

#include "pdf417/dib.h"
#include "platform/draw/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <atomic>
#include <mutex>
#include <new>
#include <string>

namespace platform {
namespace {

// IPicture gives a bitmap's extent at the screen's 96 dots per inch.
int himetricOf(int pixels) { return int((int64_t(pixels) * 2540 + 48) / 96); }

std::atomic<size_t> jpegDecodes{0};

bool isJpeg(GdkPixbufLoader* loader) {
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    bool jpeg = name && std::string(name) == "jpeg";
    g_free(name);
    return jpeg;
}

// The loaders tell the size from the header, before they allocate the pixels: a
// size of 0 x 0 makes them stop there.
void refuseTooLarge(GdkPixbufLoader* loader, int width, int height, gpointer tooLarge) {
    if (pictureSizeAllowed(width, height)) return;
    *static_cast<bool*>(tooLarge) = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// The bytes decoded by whichever loader recognises them, as 8-bit RGB(A); null when
// none does, or the picture is larger than MAX_PICTURE_PIXELS (tooLarge is set then).
GdkPixbuf* decode(const uint8_t* bytes, size_t count, bool& jpeg, bool& tooLarge) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    tooLarge = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(refuseTooLarge), &tooLarge);
    GError* error = nullptr;
    bool written = gdk_pixbuf_loader_write(loader, bytes, count, &error);
    g_clear_error(&error);
    bool closed = gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    jpeg = isJpeg(loader);
    if (jpeg) ++jpegDecodes;
    if (written && closed && !tooLarge && pixbuf && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
        gdk_pixbuf_get_n_channels(pixbuf) >= 3 &&
        pictureSizeAllowed(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)))
        g_object_ref(pixbuf);
    else
        pixbuf = nullptr;
    g_object_unref(loader);
    return pixbuf;
}

// The size of a whole JPEG file of the plain kinds the loader decodes without fail
// (8-bit Huffman-coded baseline, extended or progressive, grey or three components),
// from its frame header. False for any other file: that one is decoded when loaded,
// so that what the loader refuses stays no picture.
bool plainJpegSize(const uint8_t* b, size_t n, int& width, int& height) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    bool tables = false, frame = false;
    size_t i = 2;
    for (;;) {
        while (i + 1 < n && b[i] == 0xFF && b[i + 1] == 0xFF) ++i;  // fill bytes
        if (i + 4 > n || b[i] != 0xFF || b[i + 1] < 0xC0) return false;
        const uint8_t marker = b[i + 1];
        if (marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7)) return false;
        const size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
        if (length < 2 || length > n - i - 2) return false;
        const uint8_t* s = b + i + 4;
        if (marker == 0xDB) {
            tables = true;
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (frame || marker > 0xC2 || length < 8) return false;
            const int components = s[5];
            if (s[0] != 8 || (components != 1 && components != 3) || length != 8 + 3 * size_t(components)) return false;
            height = s[1] << 8 | s[2];
            width = s[3] << 8 | s[4];
            if (width == 0 || height == 0) return false;  // a height given later (DNL)
            frame = true;
        } else if (marker == 0xDA) {
            if (!frame || !tables) return false;
            // Coded data never holds 0xFF 0xD9 (its 0xFF bytes are stuffed), so the
            // file is whole when the end marker follows.
            for (size_t j = i + 2 + length; j + 1 < n; ++j)
                if (b[j] == 0xFF && b[j + 1] == 0xD9) return true;
            return false;
        }
        i += 2 + length;
    }
}

class PixbufPicture final : public Picture {
public:
    // A picture decoded when loaded.
    PixbufPicture(GdkPixbuf* pixbuf, std::vector<uint8_t> jpeg)
        : pixbuf_(pixbuf), width_(gdk_pixbuf_get_width(pixbuf)), height_(gdk_pixbuf_get_height(pixbuf)),
          jpeg_(std::move(jpeg)) {
        std::call_once(decoded_, [] {});  // nothing left to decode
    }
    // A JPEG file decoded on its first need of pixels: a PDF page needs none.
    PixbufPicture(std::vector<uint8_t> jpeg, int width, int height)
        : width_(width), height_(height), jpeg_(std::move(jpeg)) {}
    ~PixbufPicture() override {
        if (pixbuf_) g_object_unref(pixbuf_);
    }
    PixbufPicture(const PixbufPicture&) = delete;
    PixbufPicture& operator=(const PixbufPicture&) = delete;

    int widthHimetric() const override { return himetricOf(width_); }
    int heightHimetric() const override { return himetricOf(height_); }

    bool toJpeg(PixelImage& out) const override {
        if (jpeg_.empty()) return false;
        try {
            out.jpeg = jpeg_;
        } catch (const std::bad_alloc&) {
            return false;
        }
        out.pixels.clear();
        out.width = width_;
        out.height = height_;
        out.alpha = false;
        return true;
    }

    bool toPixels(PixelImage& out) const override {
        GdkPixbuf* pixbuf = decoded();
        if (!pixbuf) return false;
        const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
        try {
            out.pixels.assign(size_t(width) * size_t(height), 0);
            out.jpeg = jpeg_;
        } catch (const std::bad_alloc&) {
            return false;
        }
        out.width = width;
        out.height = height;
        out.alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        forEachPixel(pixbuf, [&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            out.pixels[size_t(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        });
        return true;
    }

    // A 24-bit bottom-up BMP; transparent parts are laid on white, the paper.
    bool saveToBytes(std::vector<uint8_t>& out) const override {
        GdkPixbuf* pixbuf = decoded();
        if (!pixbuf) return false;
        const int64_t width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
        const int64_t stride = pdf417::dibRowStride(width, 24);
        const int64_t size = pdf417::BMP_HEADERS_SIZE + stride * height;
        if (size > 0x7FFFFFFF) return false;
        try {
            out.assign(size_t(size), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        pdf417::writeBmpHeaders(out.data(), int32_t(width), int32_t(height), 24, uint32_t(stride * height));
        forEachPixel(pixbuf, [&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            auto onWhite = [a](uint32_t c) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
            uint8_t* p = &out[size_t(pdf417::BMP_HEADERS_SIZE + (height - 1 - y) * stride + 3 * x)];
            p[0] = onWhite(b);
            p[1] = onWhite(g);
            p[2] = onWhite(r);
        });
        return true;
    }

private:
    // The pixels; a JPEG loaded undecoded is decoded on the first call. Null when the
    // loader refuses them or they are not the size the file's header gave.
    GdkPixbuf* decoded() const {
        std::call_once(decoded_, [this] {
            bool jpeg = false, tooLarge = false;
            GdkPixbuf* pixbuf = decode(jpeg_.data(), jpeg_.size(), jpeg, tooLarge);
            if (pixbuf && (gdk_pixbuf_get_width(pixbuf) != width_ || gdk_pixbuf_get_height(pixbuf) != height_)) {
                g_object_unref(pixbuf);
                pixbuf = nullptr;
            }
            pixbuf_ = pixbuf;
        });
        return pixbuf_;
    }

    template <typename Fn>
    static void forEachPixel(GdkPixbuf* pixbuf, Fn fn) {
        const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
        const int channels = gdk_pixbuf_get_n_channels(pixbuf);
        const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
        for (int y = 0; y < height; ++y) {
            const guchar* row = data + size_t(y) * stride;
            for (int x = 0; x < width; ++x) {
                const guchar* p = row + size_t(x) * channels;
                fn(x, y, p[0], p[1], p[2], alpha ? p[3] : 255u);
            }
        }
    }

    mutable std::once_flag decoded_;
    mutable GdkPixbuf* pixbuf_ = nullptr;
    int width_, height_;
    std::vector<uint8_t> jpeg_;
};

}  // namespace

size_t pixbufJpegDecodes() { return jpegDecodes.load(); }

LoadedPicture loadPicture(const uint8_t* bytes, size_t count) {
    LoadedPicture result;
    if (!bytes || count == 0) return result;
    try {
        int width = 0, height = 0;
        if (plainJpegSize(bytes, count, width, height)) {
            if (!pictureSizeAllowed(width, height)) {
                result.status = PictureLoad::TooLarge;
                return result;
            }
            result.picture = std::make_unique<PixbufPicture>(std::vector<uint8_t>(bytes, bytes + count), width, height);
            result.status = PictureLoad::Loaded;
            return result;
        }
        bool jpeg = false, tooLarge = false;
        GdkPixbuf* pixbuf = decode(bytes, count, jpeg, tooLarge);
        if (!pixbuf) {
            if (tooLarge) result.status = PictureLoad::TooLarge;
            return result;
        }
        try {
            result.picture = std::make_unique<PixbufPicture>(
                pixbuf, jpeg ? std::vector<uint8_t>(bytes, bytes + count) : std::vector<uint8_t>());
            result.status = PictureLoad::Loaded;
        } catch (const std::bad_alloc&) {
            g_object_unref(pixbuf);
            throw;
        }
    } catch (const std::bad_alloc&) {
        result.status = PictureLoad::OutOfMemory;
    }
    return result;
}

}  // namespace platform
