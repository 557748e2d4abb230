// SPDX-License-Identifier: MIT
// The symbol's image on its way from the encoder to the form: the matrix painted into
// pixel rows in memory and handed to the device context as a DIB.
#pragma once

namespace forms {

// The message shown when the symbol's image cannot be made or drawn (GBK).
extern const char IMAGE_LOAD_FAILED[];
constexpr int BARCODE_IMAGE_FAILED = -111;

}  // namespace forms
