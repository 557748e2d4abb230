// SPDX-License-Identifier: MIT
// A batch of scanned files and folders read page by page on several threads, the
// outcomes handed back in input order.
#pragma once

#include "scan/scanned_page.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace scan {

struct BatchOptions {
    unsigned jobs = 1;                          // pages read at once
    int pdfDpi = platform::DEFAULT_PDF_DPI;     // the resolution PDF pages are rendered at
};

struct BatchPage {
    std::string file;  // the input as given; a folder's files as folder/name
    int page = 1;      // from 1; a file that cannot be opened has its one line as page 1
    PageOutcome outcome;
};

struct BatchSummary {
    int pages = 0;
    int read = 0;
    int errors = 0;
    double seconds = 0;
};

// Called on the calling thread, one page at a time, in input order: the files in the
// order given, a folder's files in name order (its subfolders' too), a file's pages
// in their order.
using PageSink = std::function<void(const BatchPage&)>;
// Called on the calling thread now and then: pages done, pages in all (0 while the
// files are still being counted), seconds since the start.
using ProgressSink = std::function<void(int done, int total, double seconds)>;

// The largest scan file read, standard input included: a multi-page PDF of scans at
// 600 dpi stays well below it.
constexpr size_t MAX_SCAN_FILE_BYTES = size_t(1) << 30;

// A file's bytes; false with a message for a folder, a file that is no regular file or
// larger than MAX_SCAN_FILE_BYTES, or one that cannot be read.
bool readScanFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// "-" is standard input. Every input that cannot be read, opened or paged gives its
// own error line; the others go on.
BatchSummary readBatch(const std::vector<std::string>& inputs, const BatchOptions& options, const PageSink& onPage,
                       const ProgressSink& onProgress = nullptr);

}  // namespace scan
