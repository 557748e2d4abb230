// SPDX-License-Identifier: MIT
#include "pdf417/matrix.h"

#include "pdf417/codeword_patterns.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pdf417 {
namespace {

// Writes one matrix row left to right, first module in the top bit of each byte, every
// byte of the row exactly once; the bits after the last module are 0. With SYM_INVERT
// each byte is written complemented.
class RowWriter {
public:
    RowWriter(uint8_t* row, uint8_t flip) : out_(row), flip_(flip) {}
    void put(uint32_t pattern, int width) {
        bits_ = bits_ << width | pattern;
        count_ += width;
        while (count_ >= 8) {
            count_ -= 8;
            *out_++ = uint8_t(bits_ >> count_) ^ flip_;
        }
    }
    void finish() {
        if (count_ > 0) *out_ = uint8_t(bits_ << (8 - count_)) ^ flip_;
    }

private:
    uint8_t* out_;
    uint8_t flip_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

}  // namespace

int bytesPerRow(int rowWidth) { return (rowWidth - 1) / 8 + 1; }

void renderMatrix(EncoderWork& work) {
    SymbolParams& p = *work.params;
    const int rows = p.rowCount;
    const int columns = p.dataColumns;
    const int level = p.eccLevel;
    const uint8_t flip = (p.flags & SYM_INVERT) ? 0xFF : 0x00;
    p.rowWidth = 17 * columns + 69;
    const int stride = bytesPerRow(p.rowWidth);
    p.bitMatrixSize = stride * rows;
    MatrixBytes owned = std::make_unique<uint8_t[]>(std::size_t(p.bitMatrixSize));  // zeroed
    uint8_t* matrix = owned.get();

    const int32_t* next = p.codewordList;
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3;
        const uint32_t* patterns = CODEWORD_PATTERNS[cluster];
        const int base = 30 * (r / 3);
        // The row indicators carry the row count, the level and the column count, each
        // cluster in its own order.
        const int rowsPart = base + (rows - 1) / 3;
        const int levelPart = base + 3 * level + (rows - 1) % 3;
        const int columnsPart = base + columns - 1;
        const int left[3] = {rowsPart, levelPart, columnsPart};
        const int right[3] = {columnsPart, rowsPart, levelPart};

        RowWriter row(matrix + r * stride, flip);
        row.put(START_PATTERN, START_WIDTH);
        row.put(patterns[left[cluster]], CODEWORD_WIDTH);
        for (int c = 0; c < columns; ++c) row.put(patterns[*next++], CODEWORD_WIDTH);
        row.put(patterns[right[cluster]], CODEWORD_WIDTH);
        row.put(STOP_PATTERN, STOP_WIDTH);
        row.finish();
    }
    p.bitMatrix = owned.release();  // the record's until releaseSymbolParams
}

}  // namespace pdf417
