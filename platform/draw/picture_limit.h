// SPDX-License-Identifier: MIT
// The largest picture that is decoded: pictures of the forms, pages read back. The
// size is checked from the file's header before any pixel is decoded, so that a few
// bytes claiming a huge picture cost nothing; such a picture is one that cannot be
// loaded. 50 million pixels take in an A4 or Letter sheet scanned at 600 dots per
// inch (about 35 million) and a PNG page drawn at up to 745 dpi, and bound a decoded
// picture to 200 MB at 4 bytes a pixel.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint64_t MAX_PICTURE_PIXELS = 50'000'000;

// A picture of width x height pixels may be decoded: both positive, and at most
// MAX_PICTURE_PIXELS in all.
constexpr bool pictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= int64_t(MAX_PICTURE_PIXELS) &&
           uint64_t(width) * uint64_t(height) <= MAX_PICTURE_PIXELS;
}

}  // namespace platform
