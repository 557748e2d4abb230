// SPDX-License-Identifier: MIT
// Data compaction: input bytes to data codewords, in text, numeric and byte modes.
#pragma once

#include "pdf417/encoder_work.h"

#include <cstdio>

namespace pdf417 {

// Mode codewords.
constexpr int CW_TEXT_LATCH = 900;  // also the pad codeword
constexpr int CW_BYTE_LATCH = 901;
constexpr int CW_NUMERIC_LATCH = 902;
constexpr int CW_BYTE_SHIFT = 913;
constexpr int CW_BYTE_LATCH_6 = 924;

// Cuts input[0, inputLength) into segments and merges the small ones.
void splitSegments(const EncoderWork& work, SegmentList& segments);

// Writes each segment's codewords from codewordList[writeIndex] on; sets
// SYM_TOO_MUCH_DATA and stops at the first segment that does not fit.
void compactSegments(EncoderWork& work, const SegmentList& segments);

// One line per segment: its kind, its bytes as in the input, a line feed.
void traceSegments(const EncoderWork& work, const SegmentList& segments, std::FILE* out);

// Where encodeSymbol writes that trace: standard error when the environment variable
// HT_PDF417_TRACE is set to anything but "" or "0" (read once), otherwise nowhere.
std::FILE* traceStream();

}  // namespace pdf417
