// SPDX-License-Identifier: MIT
// Scan files as grey pages: the formats offices' scanners write, and the files that
// must be refused with a clear message before any large allocation.
#include "platform/draw/picture_limit.h"
#include "platform/scanfile/scan_document.h"
#include "tests/scan/bad_scans.h"
#include "tests/scan/scan_corpus.h"

#include <leptonica/allheaders.h>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

std::shared_ptr<const Bytes> shared(Bytes bytes) { return std::make_shared<const Bytes>(std::move(bytes)); }

// A small page: grey ramps and a black square, so that each format's pixels can be checked.
scantest::PixPtr testPage(int width, int height) {
    scantest::PixPtr pix(pixCreate(width, height, 8));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixSetPixel(pix.get(), x, y, (x < 10 && y < 10) ? 0 : 255 - (x + y) % 128);
    return pix;
}

template <typename Write>
Bytes written(PIX* pix, Write write) {
    l_uint8* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(write(&data, &size, pix), 0);
    Bytes bytes(data, data + size);
    lept_free(data);
    return bytes;
}

TEST(ScanFiles, EachFormatGivesItsPagesInGrey) {
    scantest::PixPtr page = testPage(64, 48);
    scantest::PixPtr other = testPage(40, 30);
    scantest::PixPtr bilevel(pixConvertTo1(page.get(), 128));
    struct Case {
        const char* name;
        Bytes file;
        int pages;
        bool exact;  // lossless
    };
    const Case cases[] = {
        {"PNG", scantest::pngFile(page.get()), 1, true},
        {"JPEG", scantest::jpegFile(page.get(), 95), 1, false},
        {"BMP", written(page.get(), [](l_uint8** d, size_t* n, PIX* p) { return pixWriteMemBmp(d, n, p); }), 1, true},
        {"GIF", written(page.get(), [](l_uint8** d, size_t* n, PIX* p) { return pixWriteMemGif(d, n, p); }), 1, true},
        {"TIFF", scantest::tiffFile({page.get(), other.get(), bilevel.get()}), 3, true},
        {"PDF", scantest::pdfFile({page.get(), other.get()}, 72), 2, false},
    };
    for (const Case& c : cases) {
        platform::OpenedScan opened = platform::openScanDocument(shared(c.file), 72);
        ASSERT_TRUE(opened.document) << c.name << ": " << opened.message;
        ASSERT_EQ(opened.document->pageCount(), c.pages) << c.name;
        platform::GreyImage grey;
        std::string message;
        ASSERT_TRUE(opened.document->page(0, grey, message)) << c.name << ": " << message;
        ASSERT_EQ(grey.width, 64) << c.name;
        ASSERT_EQ(grey.height, 48) << c.name;
        const int tolerance = c.exact ? 0 : 12;
        EXPECT_NEAR(grey.pixels[0], 0, tolerance) << c.name;
        EXPECT_NEAR(grey.pixels[size_t(20) * 64 + 30], 255 - 50, tolerance) << c.name;
        if (c.pages > 1) {
            ASSERT_TRUE(opened.document->page(1, grey, message)) << c.name << ": " << message;
            EXPECT_EQ(grey.width, 40) << c.name;
        }
        EXPECT_FALSE(opened.document->page(c.pages, grey, message)) << c.name;
    }
}

TEST(ScanFiles, PdfPagesAreRenderedAtTheResolutionAsked) {
    scantest::PixPtr page = testPage(72, 144);  // 1 x 2 inches at 72 dpi
    const auto file = shared(scantest::pdfFile({page.get()}, 72));
    for (int dpi : {72, 150, 300}) {
        platform::OpenedScan opened = platform::openScanDocument(file, dpi);
        ASSERT_TRUE(opened.document);
        platform::GreyImage grey;
        std::string message;
        ASSERT_TRUE(opened.document->page(0, grey, message)) << message;
        EXPECT_EQ(grey.width, dpi) << dpi;
        EXPECT_EQ(grey.height, 2 * dpi) << dpi;
    }
    EXPECT_FALSE(platform::openScanDocument(file, platform::MAX_PDF_DPI + 1).document);
}

TEST(ScanFiles, BadFilesAreRefusedWithTheirReason) {
    for (const scantest::BadScan& bad : scantest::badScans()) {
        platform::OpenedScan opened = platform::openScanDocument(shared(bad.bytes), 300);
        std::string message = opened.message;
        if (opened.document) {
            platform::GreyImage grey;
            EXPECT_FALSE(opened.document->page(0, grey, message)) << bad.name;
            EXPECT_TRUE(grey.pixels.empty()) << bad.name;
        }
        EXPECT_NE(message.find(bad.message), std::string::npos) << bad.name << ": \"" << message << "\"";
    }
}

}  // namespace
