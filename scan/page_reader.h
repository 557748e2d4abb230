// SPDX-License-Identifier: MIT
// Finding and reading the PDF417 symbol of a scanned form page: the page is turned
// upright, straightened and, when a first read finds nothing, read again in a few
// other ways, each tried once, so that no page takes unbounded time.
#pragma once

#include <cstdint>
#include <string>

namespace scan {

// 8-bit grey pixels, 0 black, rows from the top, `stride` bytes apart.
struct GreyView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

enum class SymbolStatus {
    Read,        // the symbol's bytes are in `text`
    NoSymbol,    // no PDF417 symbol was found on the page
    Unreadable,  // a symbol was found but could not be decoded
};

struct SymbolReading {
    SymbolStatus status = SymbolStatus::NoSymbol;
    std::string text;      // the symbol's raw bytes (the record text, GBK)
    int attempts = 0;      // reads made, up to MAX_READ_ATTEMPTS
    float skewDegrees = 0; // the skew found and taken out before the read that succeeded
};

// The reads one page may cost at most.
constexpr int MAX_READ_ATTEMPTS = 6;

// Safe to call from several threads at once.
SymbolReading readSymbol(const GreyView& page);

}  // namespace scan
