// SPDX-License-Identifier: MIT
// A print job: many records, each drawn on the form of its own kind, into one PDF
// or into one file per record, on several threads.
#pragma once

#include "platform/draw/cairo/page_surface.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace harlune_tool {

struct JobRecord {
    std::string path;        // the file it was read from
    std::vector<unsigned char> bytes;  // its bytes up to the first zero byte, zero-terminated
    const char* text() const { return reinterpret_cast<const char*>(bytes.data()); }
};

// The records of files and folders (their regular files in name order), in the order
// given. False, with the reason in error, for an input that cannot be read.
bool collectRecords(const std::vector<std::string>& inputs, std::vector<JobRecord>& records, std::string& error);

struct JobOptions {
    int dpi = 600;
    int jobs = 1;  // drawing threads
    platform::FontMap fonts = platform::FontMap::standard();
    // Called on the calling thread after each record, in input order, with the record's
    // index and why it was not printed (empty when it was).
    std::function<void(int index, const std::string& problem)> recordDone;
    // Set from outside (a signal) to stop the job: no record is begun after it is set.
    const std::atomic<bool>* cancelled = nullptr;
};

// What became of each record, in input order: empty, or why it was not printed.
struct JobOutcome {
    std::vector<std::string> problems;
    int printed = 0;
    bool cancelled = false;
};

// All printable records as the pages of one PDF, in input order, each font embedded
// once. document is empty when no page was printed or the job was cancelled; false
// when the document could not be made.
bool printDocument(const std::vector<JobRecord>& records, const JobOptions& options, std::vector<uint8_t>& document,
                   JobOutcome& outcome);

// The file of a record in an output folder: its input's name with the format's extension.
std::string recordFileName(const JobRecord& record, platform::PageFormat format);

// Each printable record as a file of its own in folder, named by recordFileName; each
// file complete or absent. A file that cannot be written is a problem of its record.
void printFiles(const std::vector<JobRecord>& records, const std::string& folder, platform::PageFormat format,
                const JobOptions& options, JobOutcome& outcome);

}  // namespace harlune_tool
