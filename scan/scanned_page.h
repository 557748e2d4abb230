// SPDX-License-Identifier: MIT
// A scanned page read to the end: its symbol read, and the symbol's text taken as an
// application record.
#pragma once

#include "forms/record_parser.h"
#include "platform/scanfile/scan_document.h"
#include "scan/page_reader.h"

#include <string>

namespace scan {

enum class PageStatus {
    Read,        // the record is in `text`
    NoSymbol,    // no PDF417 symbol on the page
    Unreadable,  // a symbol was found but not decoded
    Error,       // the page could not be had, or its symbol holds no record: see `message`
};

// The status's name in the scan command's output.
const char* statusName(PageStatus status);

struct PageOutcome {
    PageStatus status = PageStatus::Error;
    std::string text;     // Read: the record text (GBK) exactly as the symbol holds it
    forms::RecordKind kind = forms::RecordKind::Group;  // Read: the form the record is drawn on
    std::string message;  // Error: why, without the file's name
};

// The outcome of a page's pixels.
PageOutcome readPage(const GreyView& page);

// The outcome of page `index` (from 0) of an opened document.
PageOutcome readDocumentPage(const platform::ScanDocument& document, int index);

}  // namespace scan
