// SPDX-License-Identifier: MIT
// Pages read on several threads at once: through the C API and as a batch, each page
// gives what it gives when read alone.
#include "scan/harlune_scan.h"
#include "scan/scan_batch.h"
#include "tests/scan/scan_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Page {
    std::vector<uint8_t> file;
    std::string text;
};

std::vector<Page> pages() {
    std::vector<Page> out;
    float degrees = -3.0f;
    for (const scantest::CorpusRecord& r : scantest::exampleCorpusRecords()) {
        scantest::PixPtr drawn = scantest::drawnPage(r);
        scantest::Scan scan;
        scan.degrees = degrees;
        degrees += 1.3f;
        scantest::PixPtr page = scantest::scanned(drawn.get(), scan);
        out.push_back({scantest::pngFile(page.get()), r.symbolText});
    }
    return out;
}

TEST(ScanThreads, TheApiReadsEachPageAsAlone) {
    const std::vector<Page> all = pages();
    std::vector<std::string> texts(all.size() * 2);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < texts.size(); ++i) {
        threads.emplace_back([&, i] {
            const Page& p = all[i % all.size()];
            HarluneScanResult r;
            if (HarluneReadScanImage(p.file.data(), p.file.size(), 1, 0, &r) == HARLUNE_SCAN_READ)
                texts[i].assign(reinterpret_cast<const char*>(r.text), r.length);
            HarluneFreeScanResult(&r);
        });
    }
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], all[i % all.size()].text) << i;
}

TEST(ScanThreads, ABatchOnFourThreadsGivesThePagesInOrder) {
    const std::vector<Page> all = pages();
    const fs::path dir = fs::temp_directory_path() / ("scan_threads_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::string> inputs;
    for (size_t i = 0; i < all.size(); ++i) {
        inputs.push_back((dir / ("page" + std::to_string(i) + ".png")).string());
        std::ofstream(inputs.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(all[i].file.data()), std::streamsize(all[i].file.size()));
    }
    scan::BatchOptions options;
    options.jobs = 4;
    std::vector<scan::BatchPage> seen;
    int progressCalls = 0, lastDone = 0;
    const scan::BatchSummary summary = scan::readBatch(
        inputs, options, [&](const scan::BatchPage& page) { seen.push_back(page); },
        [&](int done, int total, double) {
            ++progressCalls;
            EXPECT_GE(done, lastDone);
            EXPECT_LE(done, total == 0 ? 0 : total);
            lastDone = done;
        });
    fs::remove_all(dir);
    ASSERT_EQ(seen.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(seen[i].file, inputs[i]);
        EXPECT_EQ(seen[i].page, 1);
        EXPECT_EQ(seen[i].outcome.status, scan::PageStatus::Read) << seen[i].outcome.message;
        EXPECT_EQ(seen[i].outcome.text, all[i].text) << i;
    }
    EXPECT_EQ(summary.pages, int(all.size()));
    EXPECT_EQ(summary.read, int(all.size()));
    EXPECT_EQ(summary.errors, 0);
    EXPECT_GE(progressCalls, 1);
    EXPECT_EQ(lastDone, int(all.size()));
}

}  // namespace
