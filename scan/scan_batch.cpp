// SPDX-License-Identifier: MIT
#include "scan/scan_batch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace scan {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(500);

struct InputFile {
    std::string name;    // as it is reported
    Bytes stdinBytes;    // standard input, read once; files are read when needed
    std::string error;   // the input could not be listed (a missing path, say)
};

std::string tooLargeMessage() {
    return "larger than " + std::to_string(MAX_SCAN_FILE_BYTES >> 20) + " MiB, the most a scan file may have";
}

// A stream's bytes, up to MAX_SCAN_FILE_BYTES.
bool readAtMost(std::istream& in, std::vector<uint8_t>& bytes, std::string& error) {
    constexpr size_t CHUNK = size_t(1) << 20;
    try {
        while (in && bytes.size() <= MAX_SCAN_FILE_BYTES) {
            const size_t had = bytes.size();
            bytes.resize(had + CHUNK);
            in.read(reinterpret_cast<char*>(bytes.data() + had), std::streamsize(CHUNK));
            bytes.resize(had + size_t(in.gcount()));
        }
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    if (bytes.size() > MAX_SCAN_FILE_BYTES) {
        bytes.clear();
        error = tooLargeMessage();
        return false;
    }
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// Inputs expanded: folders to their files, in name order.
std::vector<InputFile> listInputs(const std::vector<std::string>& inputs) {
    std::vector<InputFile> files;
    for (const std::string& input : inputs) {
        if (input == "-") {
            auto bytes = std::make_shared<std::vector<uint8_t>>();
            std::string error;
            readAtMost(std::cin, *bytes, error);
            files.push_back({input, std::move(bytes), error});
            continue;
        }
        std::error_code error;
        if (!fs::is_directory(input, error)) {
            files.push_back({input, nullptr, ""});
            continue;
        }
        std::vector<std::string> names;
        for (fs::recursive_directory_iterator it(input, error), end; !error && it != end; it.increment(error)) {
            if (!it->is_directory(error)) names.push_back(it->path().string());
        }
        if (error) {
            files.push_back({input, nullptr, "cannot list the folder: " + error.message()});
            continue;
        }
        if (names.empty()) files.push_back({input, nullptr, "the folder holds no files"});
        std::sort(names.begin(), names.end());
        for (std::string& name : names) files.push_back({std::move(name), nullptr, ""});
    }
    return files;
}

}  // namespace

bool readScanFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // Only regular files: a FIFO or a device could make the batch wait for ever.
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    if (fs::is_regular_file(status) && fs::file_size(path, code) > MAX_SCAN_FILE_BYTES) {
        error = tooLargeMessage();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    return readAtMost(in, bytes, error);
}

namespace {

platform::OpenedScan openInput(const InputFile& file, int pdfDpi) {
    platform::OpenedScan opened;
    if (!file.error.empty()) {
        opened.message = file.error;
        return opened;
    }
    Bytes bytes = file.stdinBytes;
    if (!bytes) {
        auto read = std::make_shared<std::vector<uint8_t>>();
        if (!readScanFile(file.name, *read, opened.message)) return opened;
        bytes = std::move(read);
    }
    return platform::openScanDocument(std::move(bytes), pdfDpi);
}

// Runs work(i) for i in [0, count) on `jobs` threads while the calling thread waits,
// waking every PROGRESS_INTERVAL and whenever a piece of work ends.
template <typename Work, typename Wake>
void runParallel(size_t count, unsigned jobs, Work work, Wake wake) {
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::condition_variable ended;
    size_t done = 0;
    auto worker = [&] {
        for (size_t i; (i = next++) < count;) {
            work(i);
            std::lock_guard<std::mutex> hold(lock);
            ++done;
            ended.notify_one();
        }
    };
    std::vector<std::thread> threads;
    const unsigned n = std::max(1u, std::min<unsigned>(jobs, unsigned(std::max<size_t>(count, 1))));
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (;;) {
        std::unique_lock<std::mutex> hold(lock);
        ended.wait_for(hold, PROGRESS_INTERVAL);
        const bool all = done == count;
        hold.unlock();
        wake();
        if (all) break;
    }
    for (std::thread& t : threads) t.join();
}

}  // namespace

BatchSummary readBatch(const std::vector<std::string>& inputs, const BatchOptions& options, const PageSink& onPage,
                       const ProgressSink& onProgress) {
    const Clock::time_point start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const std::vector<InputFile> files = listInputs(inputs);

    // First the pages of each file are counted; a file that cannot be opened is one
    // error line.
    std::vector<int> pageCounts(files.size(), 0);
    std::vector<std::string> openErrors(files.size());
    runParallel(
        files.size(), options.jobs,
        [&](size_t f) {
            platform::OpenedScan opened = openInput(files[f], options.pdfDpi);
            if (opened.document) pageCounts[f] = opened.document->pageCount();
            else openErrors[f] = opened.message;
            if (pageCounts[f] <= 0 && openErrors[f].empty()) openErrors[f] = "the file holds no pages";
        },
        [&] {
            if (onProgress) onProgress(0, 0, seconds());
        });

    struct Unit {
        size_t file;
        int page;  // from 0
    };
    std::vector<Unit> units;
    for (size_t f = 0; f < files.size(); ++f) {
        if (pageCounts[f] == 0) units.push_back({f, -1});
        for (int p = 0; p < pageCounts[f]; ++p) units.push_back({f, p});
    }

    // Then every page on its own: a thread opens the file again for each page it
    // reads, so that no document is shared between threads.
    std::vector<std::optional<BatchPage>> results(units.size());
    std::mutex resultsLock;
    size_t emitted = 0;
    int done = 0;
    BatchSummary summary;
    auto emitReady = [&] {
        for (;;) {
            std::optional<BatchPage> page;
            {
                std::lock_guard<std::mutex> hold(resultsLock);
                if (emitted == results.size() || !results[emitted]) break;
                page = std::move(results[emitted]);
                results[emitted].reset();
                ++emitted;
            }
            ++summary.pages;
            summary.read += page->outcome.status == PageStatus::Read;
            summary.errors += page->outcome.status == PageStatus::Error;
            onPage(*page);
        }
    };
    runParallel(
        units.size(), options.jobs,
        [&](size_t u) {
            const Unit unit = units[u];
            BatchPage page;
            page.file = files[unit.file].name;
            page.page = unit.page < 0 ? 1 : unit.page + 1;
            if (unit.page < 0) {
                page.outcome.message = openErrors[unit.file];
            } else {
                platform::OpenedScan opened = openInput(files[unit.file], options.pdfDpi);
                if (!opened.document) page.outcome.message = opened.message;
                else page.outcome = readDocumentPage(*opened.document, unit.page);
            }
            std::lock_guard<std::mutex> hold(resultsLock);
            results[u] = std::move(page);
            ++done;
        },
        [&] {
            emitReady();
            if (onProgress) {
                int finished;
                {
                    std::lock_guard<std::mutex> hold(resultsLock);
                    finished = done;
                }
                onProgress(finished, int(units.size()), seconds());
            }
        });
    emitReady();
    summary.seconds = seconds();
    return summary;
}

}  // namespace scan
