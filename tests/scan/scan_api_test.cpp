// SPDX-License-Identifier: MIT
// libharlune_scan.so as a host that scans uses it: a file, an image in memory or
// pixels in, the record text and a status out, every result freed by the library.
#include "scan/harlune_scan.h"
#include "tests/scan/bad_scans.h"
#include "tests/scan/scan_corpus.h"

#include <leptonica/allheaders.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using scantest::Scan;

const std::vector<scantest::CorpusRecord>& records() { return scantest::exampleCorpusRecords(); }

scantest::PixPtr page(size_t record, float degrees) {
    Scan scan;
    scan.degrees = degrees;
    scantest::PixPtr drawn = scantest::drawnPage(records()[record]);
    return scantest::scanned(drawn.get(), scan);
}

std::string textOf(const HarluneScanResult& r) {
    return r.text ? std::string(reinterpret_cast<const char*>(r.text), r.length) : std::string("(no text)");
}

class ScanApi : public testing::Test {
protected:
    static void SetUpTestSuite() {
        group_ = page(1, -2.0f).release();    // example-group
        person_ = page(2, 3.0f).release();    // person-no-pictures
    }
    static void TearDownTestSuite() {
        pixDestroy(&group_);
        pixDestroy(&person_);
    }
    static PIX* group_;
    static PIX* person_;
};
PIX* ScanApi::group_ = nullptr;
PIX* ScanApi::person_ = nullptr;

TEST_F(ScanApi, AFileAnImageInMemoryAndPixelsGiveTheRecord) {
    const std::vector<uint8_t> tiff = scantest::tiffFile({group_, person_});
    const fs::path path = fs::temp_directory_path() / ("scan_api_" + std::to_string(getpid()) + ".tif");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tiff.data()), std::streamsize(tiff.size()));

    HarluneScanResult r;
    EXPECT_EQ(HarluneReadScanFile(path.c_str(), 2, 0, &r), HARLUNE_SCAN_READ) << (r.message ? r.message : "");
    EXPECT_EQ(textOf(r), records()[2].symbolText);
    EXPECT_EQ(r.length, records()[2].symbolText.size());
    EXPECT_EQ(r.text[r.length], 0);
    EXPECT_EQ(r.isPersonRecord, 1);
    HarluneFreeScanResult(&r);
    EXPECT_EQ(r.text, nullptr);
    HarluneFreeScanResult(&r);  // an emptied result frees nothing twice
    fs::remove(path);

    const std::vector<uint8_t> jpeg = scantest::jpegFile(group_, 75);
    EXPECT_EQ(HarluneReadScanImage(jpeg.data(), jpeg.size(), 1, 0, &r), HARLUNE_SCAN_READ);
    EXPECT_EQ(textOf(r), records()[1].symbolText);
    EXPECT_EQ(r.isPersonRecord, 0);
    EXPECT_EQ(r.message, nullptr);
    HarluneFreeScanResult(&r);

    // Rows padded beyond their width, as scanner drivers hand them.
    const int width = pixGetWidth(group_), height = pixGetHeight(group_), stride = width + 13;
    std::vector<unsigned char> grey(size_t(stride) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            l_uint32 v = 0;
            pixGetPixel(group_, x, y, &v);
            grey[size_t(y) * size_t(stride) + size_t(x)] = static_cast<unsigned char>(v);
        }
    EXPECT_EQ(HarluneReadScanPixels(grey.data(), width, height, stride, &r), HARLUNE_SCAN_READ);
    EXPECT_EQ(textOf(r), records()[1].symbolText);
    HarluneFreeScanResult(&r);
}

TEST_F(ScanApi, EveryFailureHasItsStatusAndMessage) {
    HarluneScanResult r;
    scantest::PixPtr blank(pixCreate(600, 800, 8));
    pixSetAll(blank.get());
    const std::vector<uint8_t> blankPng = scantest::pngFile(blank.get());
    EXPECT_EQ(HarluneReadScanImage(blankPng.data(), blankPng.size(), 1, 0, &r), HARLUNE_SCAN_NO_SYMBOL);
    EXPECT_EQ(r.text, nullptr);
    EXPECT_EQ(r.message, nullptr);
    HarluneFreeScanResult(&r);

    const std::vector<uint8_t> png = scantest::pngFile(group_);
    struct Case {
        const char* name;
        int status;
        const char* message;
    };
    auto expect = [&](const Case& c, int status) {
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(r.status, status) << c.name;
        EXPECT_EQ(r.text, nullptr) << c.name;
        ASSERT_NE(r.message, nullptr) << c.name;
        EXPECT_NE(std::string(r.message).find(c.message), std::string::npos) << c.name << ": " << r.message;
        HarluneFreeScanResult(&r);
    };
    expect({"missing file", HARLUNE_SCAN_ERROR, "cannot open"}, HarluneReadScanFile("/nonexistent/scan.png", 1, 0, &r));
    expect({"folder", HARLUNE_SCAN_ERROR, "folder"}, HarluneReadScanFile(fs::temp_directory_path().c_str(), 1, 0, &r));
    expect({"no path", HARLUNE_SCAN_ERROR, "no file"}, HarluneReadScanFile(nullptr, 1, 0, &r));
    expect({"page 0", HARLUNE_SCAN_ERROR, "from 1"}, HarluneReadScanImage(png.data(), png.size(), 0, 0, &r));
    expect({"page 2 of 1", HARLUNE_SCAN_ERROR, "no page 2"}, HarluneReadScanImage(png.data(), png.size(), 2, 0, &r));
    expect({"no bytes", HARLUNE_SCAN_ERROR, "no image"}, HarluneReadScanImage(nullptr, 10, 1, 0, &r));
    expect({"bad dpi", HARLUNE_SCAN_ERROR, "dpi"},
           HarluneReadScanImage(scantest::badScans()[10].bytes.data(), scantest::badScans()[10].bytes.size(), 1, 20, &r));
    // Pixels claimed beyond the limit are refused before one is read.
    const unsigned char few[16] = {};
    expect({"vast pixels", HARLUNE_SCAN_ERROR, "limit"}, HarluneReadScanPixels(few, 20000, 20000, 20000, &r));
    expect({"stride", HARLUNE_SCAN_ERROR, "stride"}, HarluneReadScanPixels(few, 4, 4, 3, &r));
    for (const scantest::BadScan& bad : scantest::badScans())
        expect({bad.name, HARLUNE_SCAN_ERROR, bad.message}, HarluneReadScanImage(bad.bytes.data(), bad.bytes.size(), 1, 0, &r));
    EXPECT_EQ(HarluneReadScanFile("x.png", 1, 0, nullptr), HARLUNE_SCAN_ERROR);
    HarluneFreeScanResult(nullptr);
}

}  // namespace
