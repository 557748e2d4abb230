// SPDX-License-Identifier: MIT
// Lays the codeword stream out as the rows of the symbol, one bit per module.
#pragma once

#include "pdf417/encoder_work.h"

#include <cstdint>
#include <memory>

namespace pdf417 {

// The matrix while the encoder holds it; the record holds its raw pointer.
using MatrixBytes = std::unique_ptr<uint8_t[]>;

int bytesPerRow(int rowWidth);

// Writes rowWidth, bitMatrixSize and a new bitMatrix from the first
// rowCount x dataColumns codewords. Throws std::bad_alloc when the heap refuses.
void renderMatrix(EncoderWork& work);

}  // namespace pdf417
