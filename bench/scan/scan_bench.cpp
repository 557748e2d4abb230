// SPDX-License-Identifier: MIT
// The page reader's speed on a 200-dpi A4 scan of the example person form:
//   readSymbol/straight against zxingAlone/straight: what straightening costs on a
//     straight page (the skew measurement; no rotation is made);
//   readSymbol/skewed2deg: a page that is straightened before it is read;
//   readFile: a PNG file's bytes to the record, on one core;
//   batch/jobs:N: harlune verify's batch of 120 page files on N threads (pages/s in
//     items_per_second; real time).
#include "platform/scanfile/scan_document.h"
#include "scan/page_reader.h"
#include "scan/scan_batch.h"
#include "tests/scan/scan_corpus.h"

#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Fixture {
    platform::GreyImage straight, skewed;
    std::vector<uint8_t> straightPng;
    std::string text;
};

platform::GreyImage greyOf(const std::vector<uint8_t>& png) {
    platform::OpenedScan opened = platform::openScanDocument(std::make_shared<std::vector<uint8_t>>(png));
    platform::GreyImage grey;
    std::string message;
    if (!opened.document || !opened.document->page(0, grey, message)) std::abort();
    return grey;
}

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture f;
        const scantest::CorpusRecord record = scantest::exampleCorpusRecords()[0];
        scantest::PixPtr drawn = scantest::drawnPage(record);
        scantest::Scan scan;
        scan.dpi = 200;
        scantest::PixPtr page = scantest::scanned(drawn.get(), scan);
        f.straightPng = scantest::pngFile(page.get());
        f.straight = greyOf(f.straightPng);
        scan.degrees = 2.0f;
        page = scantest::scanned(drawn.get(), scan);
        f.skewed = greyOf(scantest::pngFile(page.get()));
        f.text = record.symbolText;
        return f;
    }();
    return f;
}

scan::GreyView viewOf(const platform::GreyImage& g) { return {g.pixels.data(), g.width, g.height, g.width}; }

void zxingAlone(benchmark::State& state) {
    const platform::GreyImage& page = fixture().straight;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    hints.setReturnErrors(true);
    for (auto _ : state) {
        const ZXing::Result result =
            ZXing::ReadBarcode(ZXing::ImageView(page.pixels.data(), page.width, page.height, ZXing::ImageFormat::Lum), hints);
        if (!result.isValid()) state.SkipWithError("not read");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(zxingAlone)->Name("zxingAlone/straight")->Unit(benchmark::kMillisecond);

void readSymbol(benchmark::State& state, const platform::GreyImage* page) {
    for (auto _ : state) {
        const scan::SymbolReading reading = scan::readSymbol(viewOf(*page));
        if (reading.text != fixture().text) state.SkipWithError("not read");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(readSymbol, straight, &fixture().straight)->Name("readSymbol/straight")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readSymbol, skewed, &fixture().skewed)->Name("readSymbol/skewed2deg")->Unit(benchmark::kMillisecond);

void readFile(benchmark::State& state) {
    const auto bytes = std::make_shared<const std::vector<uint8_t>>(fixture().straightPng);
    for (auto _ : state) {
        platform::OpenedScan opened = platform::openScanDocument(bytes);
        const scan::PageOutcome outcome = scan::readDocumentPage(*opened.document, 0);
        if (outcome.text != fixture().text) state.SkipWithError("not read");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(readFile)->Unit(benchmark::kMillisecond);

constexpr int BATCH_PAGES = 120;

void batch(benchmark::State& state) {
    platform::reuseLargeBuffers();  // as harlune verify does
    const fs::path dir = fs::temp_directory_path() / ("scan_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::string> inputs;
    for (int i = 0; i < BATCH_PAGES; ++i) {
        inputs.push_back((dir / ("page" + std::to_string(i) + ".png")).string());
        std::ofstream(inputs.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(fixture().straightPng.data()), std::streamsize(fixture().straightPng.size()));
    }
    scan::BatchOptions options;
    options.jobs = unsigned(state.range(0));
    for (auto _ : state) {
        const scan::BatchSummary summary = scan::readBatch(inputs, options, [](const scan::BatchPage&) {});
        if (summary.read != BATCH_PAGES) state.SkipWithError("not all read");
    }
    state.SetItemsProcessed(state.iterations() * BATCH_PAGES);
    fs::remove_all(dir);
}
BENCHMARK(batch)->ArgName("jobs")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
