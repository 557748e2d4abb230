// SPDX-License-Identifier: MIT
// libFuzzer target: scanned-image bytes read back as harlune verify and the scan API
// read them. The bytes are opened as a scan file (PNG, JPEG, BMP, GIF, TIFF, PDF); each
// of its first pages is made grey, within the pixel limit, and its symbol read as a
// record: Read with a record, NoSymbol, Unreadable, or Error with a message.
#include "platform/draw/picture_limit.h"
#include "platform/scanfile/scan_document.h"
#include "scan/page_reader.h"
#include "scan/scanned_page.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Pages read of one file: a TIFF or PDF may have thousands.
constexpr int PAGES_READ = 2;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    // The lowest resolution for PDF pages: the reading is the same, the pages smaller.
    platform::OpenedScan opened = platform::openScanDocument(bytes, platform::MIN_PDF_DPI);
    if (!opened.document) {
        check(!opened.message.empty());
        return 0;
    }
    const int pages = opened.document->pageCount();
    check(pages >= 0);
    for (int i = 0; i < pages && i < PAGES_READ; ++i) {
        platform::GreyImage grey;
        std::string message;
        if (!opened.document->page(i, grey, message)) {
            check(!message.empty());
            continue;
        }
        check(platform::pictureSizeAllowed(grey.width, grey.height));
        check(grey.pixels.size() == size_t(grey.width) * size_t(grey.height));
        const scan::PageOutcome outcome = scan::readPage({grey.pixels.data(), grey.width, grey.height, grey.width});
        switch (outcome.status) {
        case scan::PageStatus::Read:
            check(!outcome.text.empty() && std::memchr(outcome.text.data(), 0, outcome.text.size()) == nullptr);
            break;
        case scan::PageStatus::Error:
            check(!outcome.message.empty());
            break;
        case scan::PageStatus::NoSymbol:
        case scan::PageStatus::Unreadable:
            check(outcome.text.empty());
            break;
        }
    }
    return 0;
}
