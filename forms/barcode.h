// SPDX-License-Identifier: MIT
// The symbol's image on its way from the encoder to the form: a BMP file in memory,
// read back as a DIB for the device context.
#pragma once

#include "platform/draw/device_context.h"

#include <cstdint>
#include <vector>

namespace forms {

// The message shown when the symbol's image cannot be loaded or drawn (GBK).
extern const char IMAGE_LOAD_FAILED[];
constexpr int BARCODE_IMAGE_FAILED = -111;

// Reads an uncompressed 16-, 24- or 32-bit BMP file; the DIB points into bmp.
// False for anything else, or a file too short for its own header.
bool dibFromBmp(const std::vector<uint8_t>& bmp, platform::Dib& dib);

}  // namespace forms
