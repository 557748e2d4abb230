// SPDX-License-Identifier: MIT
// Scanned files as grey pages: PNG, JPEG, BMP, GIF, TIFF (every frame) and PDF (every
// page, rendered at a chosen resolution). The reading of symbols is scan/'s work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// 8-bit grey, 0 black and 255 white, rows from the top, no padding.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// One opened file. Its pages are made one at a time: a document is used by one thread
// at a time (open one per thread to make pages in parallel).
class ScanDocument {
public:
    virtual ~ScanDocument() = default;
    virtual int pageCount() const = 0;
    // Page `index` (from 0); false with a message (no file name in it) when the page
    // cannot be made.
    virtual bool page(int index, GreyImage& out, std::string& message) const = 0;
};

struct OpenedScan {
    std::unique_ptr<ScanDocument> document;  // null when the bytes cannot be opened
    std::string message;                     // why not
};

constexpr int DEFAULT_PDF_DPI = 300;
constexpr int MIN_PDF_DPI = 50;
constexpr int MAX_PDF_DPI = 1200;

// The document holds on to the bytes it is given. PDF pages are rendered at pdfDpi
// (MIN_PDF_DPI to MAX_PDF_DPI). No page above MAX_PICTURE_PIXELS is ever allocated.
OpenedScan openScanDocument(std::shared_ptr<const std::vector<uint8_t>> bytes, int pdfDpi = DEFAULT_PDF_DPI);

// Lets the process take the buffers of pages (megabytes each) from its heap and give
// them back there, instead of mapping and unmapping them for every page: the page
// faults and the mapping lock that all threads share cost more than reading a page
// once several threads read pages. The heap may keep up to 128 MB a thread unused.
// For programs that read many pages; called before the first.
void reuseLargeBuffers();

}  // namespace platform
