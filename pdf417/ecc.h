// SPDX-License-Identifier: MIT
// Reed-Solomon error correction over GF(929).
#pragma once

#include "pdf417/encoder_work.h"

namespace pdf417 {

constexpr int GF = 929;
constexpr int MAX_ECC_LEVEL = 8;

// The 2^(level+1) coefficients of g(x) = (x - 3)(x - 3^2)...(x - 3^k), constant term
// first, without the leading 1.
const int* eccCoefficients(int level);

// Appends the error correction codewords of codewordList[0, n) after them.
// A level outside 0 to 8 is replaced by 0 in the record first.
void computeEcc(EncoderWork& work, int n);

// The builds of the division inside computeEcc, which takes the widest one the CPU
// runs; they give the same codewords.
enum class EccKernel { Portable, Avx2 };
bool eccKernelAvailable(EccKernel kernel);
void computeEccWith(EccKernel kernel, EncoderWork& work, int n);

}  // namespace pdf417
