// SPDX-License-Identifier: MIT
// Helpers shared by the encoder tests: an owning symbol record, compaction on its own,
// and a reader of the bit matrix back into codeword values.
#pragma once

#include "pdf417/encoder_work.h"
#include "pdf417/symbol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pdf417test {

using Bytes = std::vector<uint8_t>;
using Codewords = std::vector<int>;

// Literal bytes; a std::string keeps embedded zero bytes.
inline Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes repeated(const std::string& s, int times);

// A SymbolParams that releases its matrix.
struct Symbol {
    pdf417::SymbolParams p;
    Symbol() { pdf417::initSymbolParams(&p); }
    ~Symbol() { pdf417::releaseSymbolParams(&p); }
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    // Encodes `input` (length given explicitly) with the record's other inputs as set.
    Symbol& encode(const Bytes& input, int flags);
    // Encodes the data codewords (length descriptor first) under SYM_GIVEN_CODEWORDS.
    Symbol& encodeGiven(const Codewords& data, int flags);
    Codewords codewords() const;  // all codewordCount
    int padCount() const;         // 900s between the compacted data and the ECC
    int eccCount() const { return 2 << p.eccLevel; }
    int bytesPerRow() const { return (p.rowWidth - 1) / 8 + 1; }
    bool module(int row, int m) const;  // true for a bar, whatever SYM_INVERT says

private:
    Bytes input_;
};

// n data codewords (descriptor n, then zeros) for sizing tests.
Codewords dataOfLength(int n);

// The input split into segments alone, as encodeSymbol splits it; `input` must outlive it.
struct SplitInput {
    pdf417::SymbolParams p;
    pdf417::EncoderWork work;
    pdf417::SegmentList segments;
    explicit SplitInput(const Bytes& input);
    SplitInput(const SplitInput&) = delete;
    SplitInput& operator=(const SplitInput&) = delete;
};

// Runs splitting and compaction alone: status, and codewordList[1 .. writeIndex).
struct Compacted {
    int status;
    Codewords codewords;
};
Compacted compact(const Bytes& input);

// The 17-module cells of every row between start and stop pattern, as codeword values
// in the row's cluster (-1 for a pattern the table lacks): left row indicator, data
// columns, right row indicator. Fails the test on a bad start or stop pattern.
std::vector<Codewords> readRows(const Symbol& s);

// Decodes numeric-compaction codewords (without the 902) back into digits.
std::string numericDigits(const Codewords& codewords);

}  // namespace pdf417test
