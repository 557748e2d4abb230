// SPDX-License-Identifier: MIT
// libFuzzer target: encodeSymbol on any bytes, option bits, sizes, levels and ratios
// (NaN and infinities included). It must not crash, must give a documented status, and
// a built symbol must be consistent: grid, matrix size, row patterns, codewords.
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace pdf417;

namespace {

constexpr int HEADER = 13;

void check(bool ok) {
    if (!ok) std::abort();
}

// The stream is a codeword of the Reed-Solomon code: it vanishes at 3, 3^2, ..., 3^k.
// Codewords are checked to be below 929 first, so every product stays below 2^20. The
// roots are taken eight at a time, so that their evaluations run side by side.
void checkEcc(const SymbolParams& p) {
    constexpr int BATCH = 8;
    const int k = 2 << p.eccLevel;
    uint32_t power = 1;
    for (int first = 0; first < k; first += BATCH) {
        uint32_t root[BATCH], value[BATCH] = {};
        for (int r = 0; r < BATCH; ++r) root[r] = power = power * 3 % 929;
        for (int j = 0; j < p.codewordCount; ++j) {
            const uint32_t c = uint32_t(p.codewordList[j]);
            for (int r = 0; r < BATCH; ++r) value[r] = (value[r] * root[r] + c) % 929;
        }
        for (int r = 0; r < BATCH && first + r < k; ++r) check(value[r] == 0);
    }
}

void checkSymbol(SymbolParams& p) {
    check(p.rowCount >= SYM_MIN_ROWS && p.rowCount <= SYM_MAX_ROWS);
    check(p.dataColumns >= SYM_MIN_COLUMNS && p.dataColumns <= SYM_MAX_COLUMNS);
    check(p.codewordCount == p.rowCount * p.dataColumns && p.codewordCount <= SYM_MAX_CODEWORDS);
    check(p.eccLevel >= 0 && p.eccLevel <= 8);
    check(p.codewordList[0] == p.codewordCount - (2 << p.eccLevel));
    for (int i = 0; i < p.codewordCount; ++i) check(p.codewordList[i] >= 0 && p.codewordList[i] <= 928);
    checkEcc(p);

    check(p.rowWidth == 17 * p.dataColumns + 69);
    const int bytesPerRow = (p.rowWidth - 1) / 8 + 1;
    check(p.bitMatrix != nullptr && p.bitMatrixSize == bytesPerRow * p.rowCount);
    const uint8_t flip = (p.flags & SYM_INVERT) ? 0xFF : 0x00;
    const int spare = bytesPerRow * 8 - p.rowWidth;
    for (int r = 0; r < p.rowCount; ++r) {
        const uint8_t* row = p.bitMatrix + r * bytesPerRow;
        check((row[0] ^ flip) == 0xFF && (row[1] ^ flip) == 0x54);
        check(((row[bytesPerRow - 1] ^ flip) & ((1 << spare) - 1)) == 0);
    }
    const int width = p.rowWidth, height = 3 * p.rowCount;
    const std::vector<uint8_t> bmp = makeSymbolBmp(p);
    check(bmp.size() == size_t(54 + symbolImageStride(width) * height));
}

float floatAt(const uint8_t* at) {
    float f;
    std::memcpy(&f, at, sizeof f);
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < HEADER) return 0;
    SymbolParams p;
    initSymbolParams(&p);
    p.flags = data[0] | (data[12] & 0x40);  // the given-codewords bit from byte 12 too
    p.rowCount = int8_t(data[1]);
    p.dataColumns = int8_t(data[2]);
    p.eccLevel = int8_t(data[3]);
    p.shapeRatio = floatAt(data + 4);
    p.rowHeight = floatAt(data + 8);
    const uint8_t* body = data + HEADER;
    const size_t bodySize = size - HEADER;

    std::vector<uint8_t> text(body, body + bodySize);
    if (p.flags & SYM_GIVEN_CODEWORDS) {
        // Pairs of bytes as codewords, mostly in range; the count as given or as it should be.
        const int count = int(bodySize / 2 < size_t(SYM_MAX_CODEWORDS) ? bodySize / 2 : size_t(SYM_MAX_CODEWORDS));
        for (int i = 0; i < count; ++i) {
            const int v = body[2 * i] << 8 | body[2 * i + 1];
            p.codewordList[i] = (data[12] & 1) ? v - 32768 : v % 930;
        }
        p.codewordCount = (data[12] & 2) ? count : int8_t(data[12]);
        if (count > 0 && (data[12] & 4)) p.codewordList[0] = p.codewordCount;
    } else if (data[12] & 1) {
        text.push_back(0);  // length measured up to the first zero byte
        p.inputLength = -1 - (data[12] >> 4);
    } else {
        p.inputLength = int32_t(text.size());
    }
    p.input = text.data();

    encodeSymbol(&p);
    check(p.status >= SYM_OK && p.status <= SYM_OUT_OF_MEMORY);
    if (p.status == SYM_OK) {
        checkSymbol(p);
    } else {
        check(p.bitMatrix == nullptr);
    }
    releaseSymbolParams(&p);
    return 0;
}
