// SPDX-License-Identifier: MIT
// The images the device context draws, as Cairo image surfaces: a DIB's pixel rows
// (16, 24 or 32 bits per pixel, either row order), a picture's pixels, or a JPEG file
// that a PDF embeds as it is.
#pragma once

#include "platform/draw/cairo/cairo_handles.h"
#include "platform/draw/device_context.h"
#include "platform/draw/picture.h"

namespace platform {

// The DIB's pixels as an opaque image, top row first; null for a layout not read here.
CairoSurface imageOfDib(const Dib& dib);

// The picture's pixels, premultiplied when they carry alpha; a JPEG's file rides along
// for a PDF to embed.
CairoSurface imageOfPixels(const PixelImage& pixels);

// An image of the JPEG's size that stands for its file alone: a PDF embeds the file
// and never reads the image's pixels, so the JPEG need not be decoded.
CairoSurface imageOfJpeg(const PixelImage& jpeg);

}  // namespace platform
