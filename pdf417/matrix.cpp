// SPDX-License-Identifier: MIT
#include "pdf417/matrix.h"

#include "pdf417/codeword_patterns.h"

#include <cstddef>
#include <cstdint>

namespace pdf417 {
namespace {

// ORs a pattern of `width` modules (17 or 18, first module in the top bit) into the
// matrix at the cursor; the matrix starts zeroed, so this is a store.
void writePattern(EncoderWork& work, uint32_t pattern, int width) {
    uint8_t* at = work.params->bitMatrix + work.bitCursor / 8;
    const int offset = work.bitCursor % 8;
    const uint32_t bits = pattern << (32 - width - offset);
    at[0] |= uint8_t(bits >> 24);
    at[1] |= uint8_t(bits >> 16);
    at[2] |= uint8_t(bits >> 8);
    if (offset + width > 24) at[3] |= uint8_t(bits);
    work.bitCursor += width;
}

}  // namespace

int bytesPerRow(int rowWidth) { return (rowWidth - 1) / 8 + 1; }

void renderMatrix(EncoderWork& work) {
    SymbolParams& p = *work.params;
    const int rows = p.rowCount;
    const int columns = p.dataColumns;
    p.rowWidth = 17 * columns + 69;
    const int stride = bytesPerRow(p.rowWidth);
    p.bitMatrixSize = stride * rows;
    p.bitMatrix = new uint8_t[std::size_t(p.bitMatrixSize)]();

    const int32_t* next = p.codewordList;
    for (int r = 0; r < rows; ++r) {
        work.bitCursor = r * stride * 8;
        const int cluster = r % 3;
        const uint32_t* patterns = CODEWORD_PATTERNS[cluster];
        const int base = 30 * (r / 3);
        // The row indicators carry the row count, the level and the column count, each
        // cluster in its own order.
        const int rowsPart = base + (rows - 1) / 3;
        const int levelPart = base + 3 * p.eccLevel + (rows - 1) % 3;
        const int columnsPart = base + columns - 1;
        const int left[3] = {rowsPart, levelPart, columnsPart};
        const int right[3] = {columnsPart, rowsPart, levelPart};

        writePattern(work, START_PATTERN, START_WIDTH);
        writePattern(work, patterns[left[cluster]], CODEWORD_WIDTH);
        for (int c = 0; c < columns; ++c) writePattern(work, patterns[*next++], CODEWORD_WIDTH);
        writePattern(work, patterns[right[cluster]], CODEWORD_WIDTH);
        writePattern(work, STOP_PATTERN, STOP_WIDTH);
    }
    if (p.flags & SYM_INVERT) {
        for (int i = 0; i < p.bitMatrixSize; ++i) p.bitMatrix[i] = uint8_t(~p.bitMatrix[i]);
    }
}

}  // namespace pdf417
