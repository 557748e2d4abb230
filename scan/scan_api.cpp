// SPDX-License-Identifier: MIT
// The C API of scan intake; no exception leaves it.
#include "scan/harlune_scan.h"

#include "platform/draw/picture_limit.h"
#include "scan/scan_batch.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace {

char* copyOf(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int finish(const scan::PageOutcome& outcome, HarluneScanResult* result) {
    *result = HarluneScanResult{};
    switch (outcome.status) {
        case scan::PageStatus::Read: result->status = HARLUNE_SCAN_READ; break;
        case scan::PageStatus::NoSymbol: result->status = HARLUNE_SCAN_NO_SYMBOL; break;
        case scan::PageStatus::Unreadable: result->status = HARLUNE_SCAN_UNREADABLE; break;
        case scan::PageStatus::Error: result->status = HARLUNE_SCAN_ERROR; break;
    }
    if (outcome.status == scan::PageStatus::Read) {
        result->text = reinterpret_cast<unsigned char*>(copyOf(outcome.text));
        result->length = outcome.text.size();
        result->isPersonRecord = outcome.kind == forms::RecordKind::Person;
        if (!result->text) {
            scan::PageOutcome noMemory;
            noMemory.message = "out of memory";
            return finish(noMemory, result);
        }
    } else if (outcome.status == scan::PageStatus::Error) {
        result->message = copyOf(outcome.message);
    }
    return result->status;
}

scan::PageOutcome failure(std::string message) {
    scan::PageOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

scan::PageOutcome readBytes(std::shared_ptr<const std::vector<uint8_t>> bytes, int page, int pdfDpi) {
    if (page < 1) return failure("pages count from 1");
    platform::OpenedScan opened = platform::openScanDocument(std::move(bytes), pdfDpi == 0 ? platform::DEFAULT_PDF_DPI : pdfDpi);
    if (!opened.document) return failure(opened.message);
    if (page > opened.document->pageCount())
        return failure("no page " + std::to_string(page) + ": the file has " +
                       std::to_string(opened.document->pageCount()));
    return scan::readDocumentPage(*opened.document, page - 1);
}

template <typename Fn>
int guarded(HarluneScanResult* result, Fn fn) {
    if (!result) return HARLUNE_SCAN_ERROR;
    try {
        return finish(fn(), result);
    } catch (const std::bad_alloc&) {
        return finish(failure("out of memory"), result);
    } catch (...) {
        return finish(failure("internal error"), result);
    }
}

}  // namespace

extern "C" int HarluneReadScanFile(const char* path, int page, int pdfDpi, HarluneScanResult* result) {
    return guarded(result, [&] {
        if (!path) return failure("no file given");
        std::vector<uint8_t> bytes;
        std::string error;
        if (!scan::readScanFile(path, bytes, error)) return failure(error);
        return readBytes(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), page, pdfDpi);
    });
}

extern "C" int HarluneReadScanImage(const unsigned char* bytes, size_t size, int page, int pdfDpi,
                                    HarluneScanResult* result) {
    return guarded(result, [&] {
        if (!bytes && size != 0) return failure("no image bytes given");
        auto copy = size ? std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size)
                         : std::make_shared<const std::vector<uint8_t>>();
        return readBytes(std::move(copy), page, pdfDpi);
    });
}

extern "C" int HarluneReadScanPixels(const unsigned char* grey, int width, int height, int stride,
                                     HarluneScanResult* result) {
    return guarded(result, [&] {
        if (!grey || width <= 0 || height <= 0 || stride < width) return failure("no pixels, or a stride below the width");
        if (!platform::pictureSizeAllowed(width, height))
            return failure("a page above the limit of " + std::to_string(platform::MAX_PICTURE_PIXELS) + " pixels");
        return scan::readPage({grey, width, height, stride});
    });
}

extern "C" void HarluneFreeScanResult(HarluneScanResult* result) {
    if (!result) return;
    std::free(result->text);
    std::free(result->message);
    *result = HarluneScanResult{};
}
