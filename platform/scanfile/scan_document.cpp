// SPDX-License-Identifier: MIT
// Raster files through Leptonica, PDF files through poppler (pdf_document.cpp).
#include "platform/scanfile/scan_document.h"

#include "platform/draw/picture_limit.h"
#include "platform/scanfile/pdf_document.h"

#include <leptonica/allheaders.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace platform {
namespace {

// Leptonica reports to standard error; a page's message is our own, so its report is
// kept for the thread that caused it and never printed.
thread_local std::string leptonicaReport;

void keepReport(const char* text) { leptonicaReport = text ? text : ""; }

void quietLeptonica() {
    static std::once_flag once;
    std::call_once(once, [] { leptSetStderrHandler(keepReport); });
}

struct PixFree {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixFree>;

struct FormatName {
    l_int32 format;
    const char* name;
};
constexpr FormatName FORMAT_NAMES[] = {
    {IFF_BMP, "BMP"},       {IFF_JFIF_JPEG, "JPEG"}, {IFF_PNG, "PNG"},     {IFF_GIF, "GIF"},
    {IFF_TIFF, "TIFF"},     {IFF_TIFF_PACKBITS, "TIFF"}, {IFF_TIFF_RLE, "TIFF"}, {IFF_TIFF_G3, "TIFF"},
    {IFF_TIFF_G4, "TIFF"},  {IFF_TIFF_LZW, "TIFF"},  {IFF_TIFF_ZIP, "TIFF"}, {IFF_TIFF_JPEG, "TIFF"},
    {IFF_PNM, "PNM"},       {IFF_WEBP, "WebP"},      {IFF_JP2, "JPEG 2000"},
};

const char* formatName(l_int32 format) {
    for (const FormatName& f : FORMAT_NAMES)
        if (f.format == format) return f.name;
    return nullptr;
}

bool isTiff(l_int32 format) { return std::strcmp(formatName(format) ? formatName(format) : "", "TIFF") == 0; }

std::string tooLarge(int64_t width, int64_t height) {
    return "a page of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is above the limit of " +
           std::to_string(MAX_PICTURE_PIXELS) + " pixels";
}

// Any depth, colour map or alpha to 8-bit grey on white.
bool greyOf(PIX* pix, GreyImage& out) {
    PixPtr flat;
    if (pixGetSpp(pix) == 4) {
        flat.reset(pixAlphaBlendUniform(pix, 0xffffff00));
        if (!flat) return false;
        pix = flat.get();
    }
    PixPtr grey(pixGetDepth(pix) == 32 ? pixConvertRGBToLuminance(pix) : pixConvertTo8(pix, 0));
    if (!grey) return false;
    const int width = pixGetWidth(grey.get()), height = pixGetHeight(grey.get());
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
    const l_uint32* data = pixGetData(grey.get());
    const int wpl = pixGetWpl(grey.get());
    for (int y = 0; y < height; ++y) {
        const l_uint32* line = data + size_t(y) * size_t(wpl);
        uint8_t* row = out.pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) row[x] = uint8_t(GET_DATA_BYTE(line, x));
    }
    return true;
}

class RasterDocument final : public ScanDocument {
public:
    RasterDocument(std::shared_ptr<const std::vector<uint8_t>> bytes, l_int32 format, int pages)
        : bytes_(std::move(bytes)), format_(format), pages_(pages) {}

    int pageCount() const override { return pages_; }

    bool page(int index, GreyImage& out, std::string& message) const override {
        if (index < 0 || index >= pages_) {
            message = "no page " + std::to_string(index + 1);
            return false;
        }
        const l_uint8* data = bytes_->data();
        const size_t size = bytes_->size();
        const char* name = formatName(format_);
        l_int32 width = 0, height = 0, bps = 0, spp = 0, res = 0, cmap = 0, format = 0;
        const l_ok header = isTiff(format_)
                                ? readHeaderMemTiff(data, size, index, &width, &height, &bps, &spp, &res, &cmap, &format)
                                : pixReadHeaderMem(data, size, &format, &width, &height, &bps, &spp, &cmap);
        if (header != 0) {
            message = std::string("damaged ") + name + " file: no readable header";
            return false;
        }
        if (!pictureSizeAllowed(width, height)) {
            message = tooLarge(width, height);
            return false;
        }
        try {
            PixPtr pix;
            if (format_ == IFF_JFIF_JPEG) {
                l_int32 warnings = 0;
                pix.reset(pixReadMemJpeg(data, size, 0, 1, &warnings, L_JPEG_READ_LUMINANCE));
            } else if (isTiff(format_)) {
                pix.reset(pixReadMemTiff(data, size, index));
            } else {
                pix.reset(pixReadMem(data, size));
            }
            if (!pix || !greyOf(pix.get(), out)) {
                message = std::string("truncated or damaged ") + name + " file";
                return false;
            }
        } catch (const std::bad_alloc&) {
            message = "out of memory";
            return false;
        }
        return true;
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    l_int32 format_;
    int pages_;
};

// A PNG file whose chunks run whole to its end chunk. libpng reports a file cut short
// on standard error before Leptonica can answer, so such a file never reaches it.
bool wholePng(const std::vector<uint8_t>& bytes) {
    size_t at = 8;  // the signature
    while (at + 12 <= bytes.size()) {
        const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                                uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return false;
}

// A JPEG file with its end marker behind its first scan. libjpeg reports a file cut
// short on standard error, so such a file never reaches it.
bool wholeJpeg(const std::vector<uint8_t>& b) {
    size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        if (b[at + 1] == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
        if (b[at + 1] == 0xDA) {
            // Coded data never holds 0xFF 0xD9 (its 0xFF bytes are stuffed).
            for (size_t i = at + 2 + length; i + 1 < b.size(); ++i)
                if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
            return false;
        }
        at += 2 + length;
    }
    return false;
}

// The size a BMP header claims, which Leptonica's header reader refuses to tell when
// it is vast.
bool bmpClaim(const std::vector<uint8_t>& b, int64_t& width, int64_t& height) {
    if (b.size() < 26) return false;
    auto little = [&](size_t at) { return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24); };
    width = std::abs(int64_t(little(18)));
    height = std::abs(int64_t(little(22)));
    return true;
}

int tiffFrames(const std::vector<uint8_t>& bytes) {
    FILE* file = fopenReadFromMemory(bytes.data(), bytes.size());
    if (!file) return 0;
    l_int32 frames = 0;
    if (tiffGetCount(file, &frames) != 0) frames = 0;
    std::fclose(file);
    return frames;
}

bool isPdf(const std::vector<uint8_t>& bytes) {
    // Readers accept the header within the first kilobyte.
    static const char magic[] = "%PDF-";
    const size_t window = std::min<size_t>(bytes.size(), 1024);
    const auto end = bytes.begin() + std::ptrdiff_t(window);
    return std::search(bytes.begin(), end, magic, magic + 5) != end;
}

}  // namespace

void reuseLargeBuffers() {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

OpenedScan openScanDocument(std::shared_ptr<const std::vector<uint8_t>> bytes, int pdfDpi) {
    quietLeptonica();
    OpenedScan opened;
    if (!bytes || bytes->empty()) {
        opened.message = "empty file";
        return opened;
    }
    if (isPdf(*bytes)) return openPdfDocument(std::move(bytes), pdfDpi);
    l_int32 format = IFF_UNKNOWN;
    if (bytes->size() < 12 || findFileFormatBuffer(bytes->data(), &format) != 0 || !formatName(format)) {
        opened.message = "not an image or PDF file";
        return opened;
    }
    if ((format == IFF_PNG && !wholePng(*bytes)) || (format == IFF_JFIF_JPEG && !wholeJpeg(*bytes))) {
        opened.message = std::string("truncated or damaged ") + formatName(format) + " file";
        return opened;
    }
    int64_t claimedWidth = 0, claimedHeight = 0;
    if (format == IFF_BMP && bmpClaim(*bytes, claimedWidth, claimedHeight) &&
        !pictureSizeAllowed(claimedWidth, claimedHeight)) {
        opened.message = tooLarge(claimedWidth, claimedHeight);
        return opened;
    }
    int pages = 1;
    if (isTiff(format)) {
        pages = tiffFrames(*bytes);
        if (pages <= 0) {
            opened.message = "damaged TIFF file: no readable frame";
            return opened;
        }
    }
    try {
        opened.document = std::make_unique<RasterDocument>(std::move(bytes), format, pages);
    } catch (const std::bad_alloc&) {
        opened.message = "out of memory";
    }
    return opened;
}

}  // namespace platform
