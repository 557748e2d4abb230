// SPDX-License-Identifier: MIT
#include "tests/support/zxing_reader.h"

#include <ZXing/ReadBarcode.h>

namespace testsupport {
namespace {

// A product picture has one pixel per module; the reader wants wider modules and a
// quiet zone of at least two modules.
constexpr int BMP_SCALE = 2;
constexpr int BMP_MARGIN = 20;

uint32_t le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

uint8_t grayOf(uint32_t r, uint32_t g, uint32_t b) { return uint8_t((r * 299 + g * 587 + b * 114) / 1000); }

}  // namespace

std::optional<std::vector<uint8_t>> readPdf417(const uint8_t* gray, int width, int height) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(gray, width, height, ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

GrayImage framePicture(const uint8_t* gray, int width, int height, int margin, int scaleX, int scaleY) {
    GrayImage out;
    out.width = width * scaleX + 2 * margin;
    out.height = height * scaleY + 2 * margin;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0xFF);
    for (int y = 0; y < height * scaleY; ++y) {
        const uint8_t* from = gray + std::size_t(y / scaleY) * std::size_t(width);
        uint8_t* to = out.pixels.data() + std::size_t(y + margin) * std::size_t(out.width) + std::size_t(margin);
        for (int x = 0; x < width * scaleX; ++x) to[x] = from[x / scaleX];
    }
    return out;
}

std::optional<GrayImage> decodeBmp(const uint8_t* file, std::size_t size) {
    if (size < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const uint32_t offset = le(file + 10, 4);
    const int32_t width = int32_t(le(file + 18, 4));
    const int32_t rawHeight = int32_t(le(file + 22, 4));
    const uint32_t bits = le(file + 28, 2);
    const uint32_t compression = le(file + 30, 4);
    if (le(file + 14, 4) < 40 || compression != 0 || (bits != 16 && bits != 24 && bits != 32)) return std::nullopt;
    if (width <= 0 || rawHeight == 0 || width > 100000 || rawHeight > 100000 || rawHeight < -100000) return std::nullopt;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const std::size_t stride = (std::size_t(bits) * std::size_t(width) + 31) / 32 * 4;
    if (offset > size || (size - offset) / stride < std::size_t(height)) return std::nullopt;

    GrayImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const int stored = rawHeight > 0 ? height - 1 - y : y;
        const uint8_t* row = file + offset + std::size_t(stored) * stride;
        for (int x = 0; x < width; ++x) {
            uint8_t g;
            if (bits == 16) {
                const uint32_t v = le(row + 2 * x, 2);
                g = grayOf((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                const uint8_t* p = row + std::size_t(x) * (bits / 8);
                g = grayOf(p[2], p[1], p[0]);
            }
            image.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = g;
        }
    }
    return image;
}

std::optional<std::vector<uint8_t>> readPdf417Bmp(const uint8_t* file, std::size_t size) {
    const std::optional<GrayImage> image = decodeBmp(file, size);
    if (!image) return std::nullopt;
    const GrayImage framed =
        framePicture(image->pixels.data(), image->width, image->height, BMP_MARGIN, BMP_SCALE, BMP_SCALE);
    return readPdf417(framed.pixels.data(), framed.width, framed.height);
}

}  // namespace testsupport
