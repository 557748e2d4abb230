// SPDX-License-Identifier: MIT
// The page reader on a representative share of the scan corpus: every kind of damage
// at least once, on every record, each page read back to exactly the text its symbol
// was drawn from. The whole corpus is bench/scan/scan_read_rate's.
#include "platform/scanfile/scan_document.h"
#include "scan/scanned_page.h"
#include "tests/scan/scan_corpus.h"

#include <leptonica/allheaders.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using scantest::Scan;

using scantest::corpusRecord;

PIX* drawn(const std::string& name) {
    static std::map<std::string, scantest::PixPtr> pages;
    auto& page = pages[name];
    if (!page) page = scantest::drawnPage(corpusRecord(name));
    return page.get();
}

scan::SymbolReading readPix(PIX* pix) {
    scantest::PixPtr grey(pixConvertTo8(pix, 0));
    std::vector<uint8_t> pixels(size_t(pixGetWidth(grey.get())) * size_t(pixGetHeight(grey.get())));
    for (int y = 0; y < pixGetHeight(grey.get()); ++y) {
        const l_uint32* line = pixGetData(grey.get()) + size_t(y) * size_t(pixGetWpl(grey.get()));
        for (int x = 0; x < pixGetWidth(grey.get()); ++x)
            pixels[size_t(y) * size_t(pixGetWidth(grey.get())) + size_t(x)] = uint8_t(GET_DATA_BYTE(line, x));
    }
    return scan::readSymbol({pixels.data(), pixGetWidth(grey.get()), pixGetHeight(grey.get()), pixGetWidth(grey.get())});
}

struct CorpusCase {
    const char* record;
    Scan scan;
};

Scan scanOf(int dpi, float degrees) {
    Scan s;
    s.dpi = dpi;
    s.degrees = degrees;
    return s;
}

template <typename Change>
Scan scanOf(int dpi, float degrees, Change change) {
    Scan s = scanOf(dpi, degrees);
    change(s);
    return s;
}

const CorpusCase SHARE[] = {
    // The office scan of the report that found the fault: 2 degrees, grey, noise, JPEG 70.
    {"example-person", scanOf(200, 2.0f, [](Scan& s) { s.noise = 8; s.jpegQuality = 70; })},
    {"example-person", scanOf(150, -5.0f)},
    {"example-person", scanOf(300, 90.0f)},
    {"example-group", scanOf(300, 180.0f)},
    {"example-group", scanOf(200, 5.0f, [](Scan& s) { s.bilevel = true; })},
    {"example-group", scanOf(200, -3.0f, [](Scan& s) { s.dark = true; })},
    {"person-no-pictures", scanOf(150, 270.0f)},
    {"person-no-pictures", scanOf(200, 1.5f, [](Scan& s) { s.blur = true; })},
    {"person-no-pictures", scanOf(200, -4.0f, [](Scan& s) { s.smudge = true; })},
    {"person-pictures", scanOf(200, -2.5f, [](Scan& s) { s.jpegQuality = 40; })},
    {"person-pictures", scanOf(300, 0.5f, [](Scan& s) { s.shiftX = 90; s.shiftY = -70; })},
    {"person-pictures", scanOf(200, 178.5f, [](Scan& s) { s.cropMargin = 60; })},
    {"group-no-pictures", scanOf(150, 3.0f, [](Scan& s) { s.noise = 25; })},
    {"group-no-pictures", scanOf(200, -1.0f, [](Scan& s) { s.jpegQuality = 30; })},
    {"group-pictures", scanOf(200, 92.0f, [](Scan& s) { s.noise = 12; s.blur = true; })},
    {"group-pictures", scanOf(150, -1.5f, [](Scan& s) { s.bilevel = true; })},
};

class ScannedCorpusPage : public testing::TestWithParam<CorpusCase> {};

TEST_P(ScannedCorpusPage, ReadsBackExactlyTheDrawnText) {
    const CorpusCase& c = GetParam();
    scantest::PixPtr page = scantest::scanned(drawn(c.record), c.scan);
    const scan::SymbolReading reading = readPix(page.get());
    ASSERT_EQ(reading.status, scan::SymbolStatus::Read) << c.scan.name() << " after " << reading.attempts << " reads";
    EXPECT_EQ(reading.text, corpusRecord(c.record).symbolText);
    EXPECT_LE(reading.attempts, scan::MAX_READ_ATTEMPTS);
}

INSTANTIATE_TEST_SUITE_P(Share, ScannedCorpusPage, testing::ValuesIn(SHARE),
                         [](const testing::TestParamInfo<CorpusCase>& info) {
                             std::string name = std::string(info.param.record) + "_" + info.param.scan.name();
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The reader alone fails beyond about a degree: the page must have been turned
// straight by the skew it measured, and a straight page not turned at all.
TEST(PageReader, StraightensBySkewItMeasures) {
    for (float degrees : {0.0f, 3.0f, -4.0f}) {
        scantest::PixPtr page = scantest::scanned(drawn("example-group"), scanOf(200, degrees));
        const scan::SymbolReading reading = readPix(page.get());
        ASSERT_EQ(reading.status, scan::SymbolStatus::Read) << degrees;
        EXPECT_NEAR(reading.skewDegrees, -degrees, 0.15) << degrees;
        EXPECT_EQ(reading.attempts, 1) << degrees;
    }
}

// Pages without a symbol cost every attempt once and no more.
TEST(PageReader, APageWithoutASymbolIsNoSymbolAfterTheBoundedAttempts) {
    scantest::PixPtr blank(pixCreate(1650, 2330, 8));
    pixSetAll(blank.get());
    scantest::PixPtr noisy(pixAddGaussianNoise(blank.get(), 20));
    for (PIX* page : {blank.get(), noisy.get()}) {
        const scan::SymbolReading reading = readPix(page);
        EXPECT_EQ(reading.status, scan::SymbolStatus::NoSymbol);
        EXPECT_EQ(reading.attempts, scan::MAX_READ_ATTEMPTS);
    }
    EXPECT_EQ(scan::readSymbol({nullptr, 10, 10, 10}).status, scan::SymbolStatus::NoSymbol);
}

// Several pages in one file, as scanners write a stack: every frame of a TIFF, every
// page of a PDF, each read in its order.
TEST(ScannedFiles, EveryFrameOfATiffAndEveryPageOfAPdf) {
    const std::vector<std::pair<const char*, Scan>> stack = {
        {"example-person", scanOf(200, 1.5f)},
        {"group-no-pictures", scanOf(200, -2.0f, [](Scan& s) { s.bilevel = true; })},
        {"person-pictures", scanOf(300, 180.0f, [](Scan& s) { s.noise = 10; })},
    };
    std::vector<scantest::PixPtr> pages;
    std::vector<PIX*> views;
    for (const auto& [name, scan] : stack) {
        pages.push_back(scantest::scanned(drawn(name), scan));
        views.push_back(pages.back().get());
    }
    for (const auto& file : {scantest::tiffFile(views), scantest::pdfFile(views, 200)}) {
        platform::OpenedScan opened = platform::openScanDocument(std::make_shared<std::vector<uint8_t>>(file), 200);
        ASSERT_TRUE(opened.document) << opened.message;
        ASSERT_EQ(opened.document->pageCount(), int(stack.size()));
        for (size_t i = 0; i < stack.size(); ++i) {
            const scan::PageOutcome outcome = scan::readDocumentPage(*opened.document, int(i));
            ASSERT_EQ(outcome.status, scan::PageStatus::Read) << i << " " << outcome.message;
            EXPECT_EQ(outcome.text, corpusRecord(stack[i].first).symbolText) << i;
            EXPECT_EQ(outcome.kind, corpusRecord(stack[i].first).person ? forms::RecordKind::Person : forms::RecordKind::Group);
        }
    }
}

}  // namespace
