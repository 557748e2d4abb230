// SPDX-License-Identifier: MIT
// The pages of a PDF file as grey pictures, rendered by poppler's pdftoppm.
#pragma once

#include "tests/support/zxing_reader.h"

#include <string>
#include <vector>

namespace testsupport {

// Every page of the file at dpi, in page order; nothing when it cannot be rendered.
std::vector<GrayImage> renderPdfPages(const std::string& pdf, int dpi);

// Decodes a binary PGM (P5, 8 bits) file; nothing when it is not one.
std::optional<GrayImage> decodePgm(const std::vector<uint8_t>& file);

}  // namespace testsupport
