// SPDX-License-Identifier: MIT
// An independent PDF417 reader for the tests (Debian's libzxing): pictures in,
// the symbol's raw bytes out. Linux only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

// 8-bit grey pixels, row after row from the top, no padding; 0 is black.
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The raw bytes of the one PDF417 symbol in the picture (no character set conversion),
// or nothing when none is read. The picture is taken as it is: it needs its quiet zone.
std::optional<std::vector<uint8_t>> readPdf417(const uint8_t* gray, int width, int height);

// A copy of the picture with every pixel scaled to scaleX x scaleY and a white margin
// of `margin` pixels (after scaling) all around.
GrayImage framePicture(const uint8_t* gray, int width, int height, int margin, int scaleX, int scaleY);

// Decodes an uncompressed BMP file of 16 (5-5-5), 24 or 32 bits per pixel, stored
// bottom-up or top-down. Nothing when the file is not one of those.
std::optional<GrayImage> decodeBmp(const uint8_t* file, std::size_t size);

// Reads the symbol of a BMP file that, like the product's pictures, has no margin:
// the picture is framed with a quiet zone and scaled up before it is read.
std::optional<std::vector<uint8_t>> readPdf417Bmp(const uint8_t* file, std::size_t size);
inline std::optional<std::vector<uint8_t>> readPdf417Bmp(const std::vector<uint8_t>& file) {
    return readPdf417Bmp(file.data(), file.size());
}

}  // namespace testsupport
