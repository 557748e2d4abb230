// SPDX-License-Identifier: MIT
// The platform side of a picture held by the forms (the OLE picture object on
// Windows): load from bytes, extent, save to bytes. Drawing goes through the
// device context (DeviceContext::drawPicture).
#pragma once

#include "platform/draw/picture_limit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// 32-bit pixels 0xAARRGGBB (straight alpha), top row first, for raster backends.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool alpha = false;         // some pixels may be transparent
    std::vector<uint8_t> jpeg;  // the JPEG file the pixels came from, if any: a
                                // vector page may embed it as it is
};

class Picture {
public:
    virtual ~Picture() = default;
    // The picture's extent in HIMETRIC units (0.01 mm), as IPicture reports it.
    virtual int widthHimetric() const = 0;
    virtual int heightHimetric() const = 0;
    // The bytes the picture writes when it saves itself; a bitmap saves as a 24-bit
    // uncompressed BMP file (pixel data at offset 54). False when it cannot.
    virtual bool saveToBytes(std::vector<uint8_t>& out) const = 0;
    // The picture's pixels at their own size. False when it has none to give.
    virtual bool toPixels(PixelImage& out) const = 0;
    // The JPEG file the picture came from, with its size in pixels but no pixels, for
    // a vector page that embeds the file as it is and so needs no decoding. False
    // when the picture is no JPEG file (or the backend keeps none).
    virtual bool toJpeg(PixelImage&) const { return false; }
};

enum class PictureLoad {
    Loaded,
    NotAPicture,   // the loader did not recognise the bytes
    TooLarge,      // a picture of more than MAX_PICTURE_PIXELS, by its header
    OutOfMemory,   // the memory block for the bytes could not be had
    NoStream,      // the stream over the bytes could not be made
    NotSupported,  // the loader answered that the picture interface is not supported
};

struct LoadedPicture {
    PictureLoad status = PictureLoad::NotAPicture;
    std::unique_ptr<Picture> picture;  // set only when status is Loaded
};

// The platform's picture loader (OleLoadPicture on Windows). A picture larger than
// MAX_PICTURE_PIXELS is refused before it is decoded.
LoadedPicture loadPicture(const uint8_t* bytes, size_t count);

}  // namespace platform
