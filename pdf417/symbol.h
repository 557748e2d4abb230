// SPDX-License-Identifier: MIT
// The PDF417 encoder (ISO/IEC 15438): one caller-owned record in, a bit matrix out.
#pragma once

#include <cstdint>

namespace pdf417 {

// Option bits of SymbolParams::flags. 0x08 and 0x20 have no meaning.
enum : int {
    SYM_KEEP_GRID = 0x01,
    SYM_KEEP_COLUMNS = 0x02,
    SYM_KEEP_ROWS = 0x04,
    SYM_MIN_LEVEL = 0x10,
    SYM_GIVEN_CODEWORDS = 0x40,
    SYM_INVERT = 0x80,
};

// Values of SymbolParams::status.
enum : int {
    SYM_OK = 0,
    SYM_TOO_MUCH_DATA = 1,
    SYM_BAD_CODEWORDS = 2,
    // The heap refused the segment list or the bit matrix; no matrix was made.
    SYM_OUT_OF_MEMORY = 3,
};

constexpr int SYM_MAX_INPUT = 5420;
constexpr int SYM_MAX_DATA_CODEWORDS = 926;
constexpr int SYM_MAX_CODEWORDS = 928;
constexpr int SYM_MIN_ROWS = 3;
constexpr int SYM_MAX_ROWS = 90;
constexpr int SYM_MIN_COLUMNS = 1;
constexpr int SYM_MAX_COLUMNS = 30;

struct SymbolParams {
    uint8_t* bitMatrix;      // owned; freed by releaseSymbolParams
    int32_t bitMatrixSize;
    int32_t rowWidth;        // 17 * dataColumns + 69 modules
    int32_t rowCount;
    int32_t dataColumns;
    int32_t codewordList[SYM_MAX_CODEWORDS];
    int32_t codewordCount;
    int32_t eccLevel;
    const uint8_t* input;    // not owned
    int32_t inputLength;     // negative: input ends at its first zero byte
    int32_t flags;
    float shapeRatio;
    float rowHeight;
    int32_t status;
};

// Sets bitMatrix, bitMatrixSize, input (an empty text), inputLength -1, flags 0,
// shapeRatio 0.5, rowHeight 3 and status SYM_OK; leaves the other fields as they are.
void initSymbolParams(SymbolParams* params);

// Encodes; the outcome is in status, and only SYM_OK leaves a bit matrix. Keeps no
// state and throws nothing. Under SYM_GIVEN_CODEWORDS a codeword outside 0 to 928 is
// refused with SYM_BAD_CODEWORDS. With the environment variable HT_PDF417_TRACE set
// (to anything but "0"; read at the first encode) the segments of each input go to
// standard error, one line each, never to standard output.
// A matrix the record still holds is not freed: release the record before encoding again.
void encodeSymbol(SymbolParams* params);

// Frees the bit matrix, if any; safe after a failed encode and twice.
void releaseSymbolParams(SymbolParams* params);

// A record that frees its matrix when it goes: how the libraries hold a symbol.
// Starts as initSymbolParams leaves it.
class EncodedSymbol {
public:
    EncodedSymbol() { initSymbolParams(&params); }
    ~EncodedSymbol() { releaseSymbolParams(&params); }
    EncodedSymbol(const EncodedSymbol&) = delete;
    EncodedSymbol& operator=(const EncodedSymbol&) = delete;

    SymbolParams params;
};

}  // namespace pdf417
