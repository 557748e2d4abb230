// SPDX-License-Identifier: MIT
#include "tools/harlune/print_job.h"

#include "forms/form_tables.h"
#include "forms/record_parser.h"
#include "platform/codepage.h"
#include "tools/common/cli.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace harlune_tool {
namespace {

namespace fs = std::filesystem;

// Placing a recorded page into the PDF and writing it out takes about 45% of drawing
// it there directly, on the one thread that owns the document: three drawing threads
// keep it busy, and every further one only adds the fonts it loads for itself.
constexpr int MAX_DOCUMENT_THREADS = 3;

bool readRecordFile(const std::string& path, std::vector<JobRecord>& records, std::string& error) {
    JobRecord record;
    record.path = path;
    if (!cli::readAll(path, record.bytes)) {
        error = "cannot read " + path;
        return false;
    }
    // A zero byte ends the record, as in a C host.
    const void* zero = std::memchr(record.bytes.data(), 0, record.bytes.size());
    if (zero) record.bytes.resize(size_t(static_cast<const unsigned char*>(zero) - record.bytes.data()));
    record.bytes.push_back(0);
    records.push_back(std::move(record));
    return true;
}

// Each record on the form of its kind, with fields of its own: no record shows what an
// earlier one left, so pages do not depend on the order they are drawn in.
const char* drawRecord(const JobRecord& record, platform::DeviceContext& dc) {
    forms::FormRecord fields;
    return forms::recordKind(record.text()) == forms::RecordKind::Person
               ? forms::drawPersonTable(record.text(), dc, fields)
               : forms::drawGroupTable(record.text(), dc, fields);
}

std::string formProblem(const char* result) {
    return std::string("its form gives ") + result + " (" + platform::gbkToUtf8(forms::errorMessage(result)) + ")";
}

// work(i) for every record on `jobs` threads (the calling thread alone for one), and
// done(i) on the calling thread in index order as the records are ready. Stops
// beginning records once cancelled is set; done is not called for those left out.
template <class Work, class Done>
void runInOrder(int count, int jobs, const std::atomic<bool>* cancelled, Work work, Done done) {
    auto stopped = [&] { return cancelled && cancelled->load(); };
    if (jobs <= 1 || count <= 1) {
        for (int i = 0; i < count && !stopped(); ++i) {
            work(i);
            done(i);
        }
        return;
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<char> ready(size_t(count), 0);
    std::atomic<int> next{0};
    int running = std::min(jobs, count);
    std::vector<std::thread> threads;
    for (int t = 0, n = running; t < n; ++t) {
        threads.emplace_back([&] {
            for (int i; !stopped() && (i = next++) < count;) {
                work(i);
                std::lock_guard<std::mutex> hold(lock);
                ready[size_t(i)] = 1;
                changed.notify_all();
            }
            std::lock_guard<std::mutex> hold(lock);
            --running;
            changed.notify_all();
        });
    }
    for (int i = 0; i < count; ++i) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return ready[size_t(i)] || running == 0; });
        if (!ready[size_t(i)]) break;
        hold.unlock();
        done(i);
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

bool collectRecords(const std::vector<std::string>& inputs, std::vector<JobRecord>& records, std::string& error) {
    for (const std::string& input : inputs) {
        std::error_code failure;
        if (!fs::is_directory(input, failure)) {
            if (!readRecordFile(input, records, error)) return false;
            continue;
        }
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(input, failure)) {
            const std::string name = entry.path().filename().string();
            if (name[0] != '.' && entry.is_regular_file(failure)) names.push_back(name);
        }
        if (failure) {
            error = "cannot read the folder " + input;
            return false;
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (!readRecordFile((fs::path(input) / name).string(), records, error)) return false;
    }
    return true;
}

bool printDocument(const std::vector<JobRecord>& records, const JobOptions& options, std::vector<uint8_t>& document,
                   JobOutcome& outcome) {
    document.clear();
    const int count = int(records.size());
    outcome = JobOutcome{};
    outcome.problems.assign(records.size(), "");
    auto surface = platform::PageSurface::create(platform::PageFormat::Pdf, options.dpi, options.fonts);
    if (!surface) return false;
    // On one thread the pages are drawn on the document itself; on more, each into a
    // recording of its own, placed in order. A form that fails draws nothing, so its
    // page stays blank for the next record.
    const int threads = std::min(options.jobs, MAX_DOCUMENT_THREADS);
    const bool direct = threads <= 1;
    std::vector<std::unique_ptr<platform::PageRecording>> pages(records.size());
    bool pageUsed = false, ok = true;
    auto nextPage = [&] {
        if (pageUsed) ok = surface->startPage() && ok;
        pageUsed = true;
    };
    runInOrder(
        count, threads, options.cancelled,
        [&](int i) {
            const JobRecord& record = records[size_t(i)];
            if (const char* problem = forms::recordProblem(record.text())) {
                outcome.problems[size_t(i)] = problem;
                return;
            }
            const char* result;
            if (direct) {
                nextPage();
                result = drawRecord(record, surface->deviceContext());
                pageUsed = std::strcmp(result, forms::RESULT_OK) == 0;
            } else {
                auto page = platform::PageRecording::create(options.dpi, options.fonts);
                if (!page) {
                    outcome.problems[size_t(i)] = "out of memory";
                    return;
                }
                result = drawRecord(record, page->deviceContext());
                if (std::strcmp(result, forms::RESULT_OK) == 0) pages[size_t(i)] = std::move(page);
            }
            if (std::strcmp(result, forms::RESULT_OK) != 0) outcome.problems[size_t(i)] = formProblem(result);
        },
        [&](int i) {
            if (auto& page = pages[size_t(i)]) {
                nextPage();
                ok = surface->placeRecording(*page) && ok;
                page.reset();
            }
            if (outcome.problems[size_t(i)].empty()) ++outcome.printed;
            if (options.recordDone) options.recordDone(i, outcome.problems[size_t(i)]);
        });
    outcome.cancelled = options.cancelled && options.cancelled->load();
    if (!ok) return false;
    if (outcome.cancelled || outcome.printed == 0) return true;
    return surface->finish(document);
}

std::string recordFileName(const JobRecord& record, platform::PageFormat format) {
    static const char* const extensions[] = {".pdf", ".png", ".svg"};
    return fs::path(record.path).stem().string() + extensions[int(format)];
}

void printFiles(const std::vector<JobRecord>& records, const std::string& folder, platform::PageFormat format,
                const JobOptions& options, JobOutcome& outcome) {
    const int count = int(records.size());
    outcome = JobOutcome{};
    outcome.problems.assign(records.size(), "");
    runInOrder(
        count, options.jobs, options.cancelled,
        [&](int i) {
            const JobRecord& record = records[size_t(i)];
            std::string& problem = outcome.problems[size_t(i)];
            if (const char* reason = forms::recordProblem(record.text())) {
                problem = reason;
                return;
            }
            auto page = platform::PageSurface::create(format, options.dpi, options.fonts);
            if (!page) {
                problem = "out of memory";
                return;
            }
            const char* result = drawRecord(record, page->deviceContext());
            if (std::strcmp(result, forms::RESULT_OK) != 0) {
                problem = formProblem(result);
                return;
            }
            const std::string path = (fs::path(folder) / recordFileName(record, format)).string();
            if (!page->finishToFile(path)) problem = "cannot write " + path;
        },
        [&](int i) {
            if (outcome.problems[size_t(i)].empty()) ++outcome.printed;
            if (options.recordDone) options.recordDone(i, outcome.problems[size_t(i)]);
        });
    outcome.cancelled = options.cancelled && options.cancelled->load();
}

}  // namespace harlune_tool
