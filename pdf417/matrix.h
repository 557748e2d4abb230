// SPDX-License-Identifier: MIT
// Lays the codeword stream out as the rows of the symbol, one bit per module.
#pragma once

#include "pdf417/encoder_work.h"

namespace pdf417 {

int bytesPerRow(int rowWidth);

// Writes rowWidth, bitMatrixSize and a new bitMatrix from the first
// rowCount x dataColumns codewords. Throws std::bad_alloc when the heap refuses.
void renderMatrix(EncoderWork& work);

}  // namespace pdf417
