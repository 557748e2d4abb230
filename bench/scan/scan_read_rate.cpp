// SPDX-License-Identifier: MIT
// The read rate of the page reader on the whole scan corpus (every record, every
// scan of tests/scan/scan_corpus), run by hand:
//   build/linux/bench/scan_read_rate [--jobs N] [--verbose]
// Pages are written as the files of their scan (JPEG for JPEG scans, PNG otherwise)
// and read back through the file loader, as harlune verify reads them. Exit status 1
// when a goal is missed: every page at 200 dpi or more with JPEG quality 40 or more
// read, and at least 98 % of the 150-dpi pages.
#include "platform/scanfile/scan_document.h"
#include "scan/page_reader.h"
#include "tests/scan/scan_corpus.h"

#include <leptonica/allheaders.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace {

struct Job {
    size_t record;
    scantest::Scan scan;
};

struct Tally {
    int pages = 0, read = 0;
};

}  // namespace

int main(int argc, char** argv) {
    unsigned jobs = std::thread::hardware_concurrency();
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) jobs = unsigned(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
    }
    if (jobs == 0) jobs = 1;
    const auto& records = scantest::exampleCorpusRecords();
    std::vector<scantest::PixPtr> drawn;
    for (const auto& r : records) drawn.push_back(scantest::drawnPage(r));
    std::vector<Job> work;
    for (size_t r = 0; r < records.size(); ++r)
        for (const scantest::Scan& s : scantest::fullCorpusScans()) work.push_back({r, s});

    std::atomic<size_t> next{0};
    std::mutex lock;
    std::map<std::string, Tally> byGroup;
    std::vector<std::string> misses;
    int maxAttempts = 0;
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (size_t i; (i = next++) < work.size();) {
            const Job& job = work[i];
            scantest::PixPtr page = scantest::scanned(drawn[job.record].get(), job.scan);
            auto file = std::make_shared<std::vector<uint8_t>>(
                job.scan.jpegQuality ? scantest::jpegFile(page.get(), job.scan.jpegQuality) : scantest::pngFile(page.get()));
            platform::OpenedScan opened = platform::openScanDocument(file);
            platform::GreyImage grey;
            std::string message;
            bool read = false;
            int attempts = 0;
            if (opened.document && opened.document->page(0, grey, message)) {
                const scan::SymbolReading reading = scan::readSymbol({grey.pixels.data(), grey.width, grey.height, grey.width});
                read = reading.status == scan::SymbolStatus::Read && reading.text == records[job.record].symbolText;
                attempts = reading.attempts;
            }
            const bool goal = job.scan.dpi >= 200 && (job.scan.jpegQuality == 0 || job.scan.jpegQuality >= 40);
            std::lock_guard<std::mutex> hold(lock);
            for (const std::string& group : {std::to_string(job.scan.dpi) + " dpi", std::string(goal ? "goal 100 %" : "other")}) {
                Tally& t = byGroup[group];
                ++t.pages;
                t.read += read;
            }
            maxAttempts = std::max(maxAttempts, attempts);
            const std::string name = records[job.record].name + " " + job.scan.name();
            if (!read) misses.push_back(name);
            if (verbose) std::printf("%s %s attempts %d\n", read ? "read" : "MISS", name.c_str(), attempts);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const auto& [group, t] : byGroup)
        std::printf("%-12s %4d pages, %4d read (%.1f %%)\n", group.c_str(), t.pages, t.read, 100.0 * t.read / t.pages);
    for (const std::string& m : misses) std::printf("not read: %s\n", m.c_str());
    std::printf("%zu pages in %.1f s with %u jobs; at most %d reads on a page\n", work.size(), seconds, jobs, maxAttempts);
    const Tally goal = byGroup["goal 100 %"], low = byGroup["150 dpi"];
    return goal.read == goal.pages && low.read * 100 >= low.pages * 98 ? 0 : 1;
}
