// SPDX-License-Identifier: MIT
// The benchmarks' texts, the same in every build that times the encoder (native and
// WebAssembly): record-like ASCII, GBK, and the level-8 worst case.
#pragma once

#include "pdf417/symbol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace benchtexts {

using Bytes = std::vector<uint8_t>;

// Record-like ASCII: words of both cases, digit runs, punctuation.
inline Bytes mixedAscii(size_t length) {
    static const char* const words[] = {"Passport", "application", "ZHANG", "San", "born", "Beijing", "dept.",
                                        "Foreign", "Affairs", "Office", "visa", "No.", "E", "official", "group"};
    static const char punctuation[] = ",.;:-/()";
    uint32_t seed = 2026;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::string s;
    while (s.size() < length) {
        switch (next(6)) {
        case 0: s += std::to_string(next(100000000)); break;
        case 1: s += punctuation[next(sizeof punctuation - 1)]; break;
        default: s += words[next(sizeof words / sizeof *words)]; break;
        }
        s += ' ';
    }
    s.resize(length);
    return Bytes(s.begin(), s.end());
}

// GBK: Chinese characters (two bytes each) with a date or number now and then.
inline Bytes gbkText(size_t length) {
    uint32_t seed = 936;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    Bytes b;
    while (b.size() < length) {
        if (next(12) == 0) {
            for (char c : std::to_string(1980 + next(40))) b.push_back(uint8_t(c));
        } else {
            b.push_back(uint8_t(0xB0 + next(0x48)));  // level-1 and level-2 hanzi rows
            b.push_back(uint8_t(0xA1 + next(0x5E)));
        }
    }
    b.resize(length);
    return b;
}

// Level 8 in the symbol of 928 codewords: 512 error correction codewords.
inline void setWorstCase(pdf417::SymbolParams& p) {
    p.flags |= pdf417::SYM_KEEP_GRID | pdf417::SYM_MIN_LEVEL;
    p.rowCount = 90;  // clamped to the 928-codeword grid 32 x 29
    p.dataColumns = 30;
    p.eccLevel = 8;
}

// The longest start of mixedAscii(1500) that still leaves room for level 8: about 416
// data codewords and 512 of error correction, the most work the division can have.
inline Bytes worstCaseText() {
    const Bytes ascii = mixedAscii(1500);
    Bytes worst;
    for (size_t n = 1; n <= ascii.size(); ++n) {
        pdf417::SymbolParams p;
        pdf417::initSymbolParams(&p);
        p.input = ascii.data();
        p.inputLength = int32_t(n);
        setWorstCase(p);
        pdf417::encodeSymbol(&p);
        pdf417::releaseSymbolParams(&p);
        if (p.status != pdf417::SYM_OK || p.eccLevel != 8) break;
        worst.assign(ascii.begin(), ascii.begin() + long(n));
    }
    return worst;
}

}  // namespace benchtexts
