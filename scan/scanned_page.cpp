// SPDX-License-Identifier: MIT
#include "scan/scanned_page.h"

#include <cstring>

namespace scan {

const char* statusName(PageStatus status) {
    switch (status) {
        case PageStatus::Read: return "read";
        case PageStatus::NoSymbol: return "no-symbol";
        case PageStatus::Unreadable: return "unreadable";
        case PageStatus::Error: return "error";
    }
    return "error";
}

PageOutcome readPage(const GreyView& page) {
    PageOutcome outcome;
    SymbolReading reading = readSymbol(page);
    switch (reading.status) {
        case SymbolStatus::NoSymbol:
            outcome.status = PageStatus::NoSymbol;
            return outcome;
        case SymbolStatus::Unreadable:
            outcome.status = PageStatus::Unreadable;
            return outcome;
        case SymbolStatus::Read:
            break;
    }
    // A record is a zero-terminated text to the parser: a zero byte would cut it short.
    const char* problem = std::memchr(reading.text.data(), 0, reading.text.size()) != nullptr
                              ? "it holds a zero byte"
                              : forms::recordProblem(reading.text.c_str());
    if (problem) {
        outcome.status = PageStatus::Error;
        outcome.message = "the symbol holds no application record (" + std::to_string(reading.text.size()) +
                          " bytes): " + problem;
        return outcome;
    }
    outcome.kind = forms::recordKind(reading.text.c_str());
    outcome.status = PageStatus::Read;
    outcome.text = std::move(reading.text);
    return outcome;
}

PageOutcome readDocumentPage(const platform::ScanDocument& document, int index) {
    platform::GreyImage grey;
    PageOutcome outcome;
    if (!document.page(index, grey, outcome.message)) {
        outcome.status = PageStatus::Error;
        return outcome;
    }
    return readPage({grey.pixels.data(), grey.width, grey.height, grey.width});
}

}  // namespace scan
