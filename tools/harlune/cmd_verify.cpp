// SPDX-License-Identifier: MIT
// harlune verify [--jobs N] [--dpi N] FILE|FOLDER|-...: reads the PDF417 symbol of every
// page of every scan (PNG, JPEG, BMP, GIF, every frame of a TIFF, every page of a PDF)
// and prints one JSON line a page, in input order, with the record as harlune parse
// prints it. Exit status 0 when every page was read, 1 when some page was not, 2 for
// usage errors and for inputs that could not be had.
#include "forms/form_record.h"
#include "forms/record_parser.h"
#include "platform/codepage.h"
#include "scan/scan_batch.h"
#include "tools/common/cli.h"
#include "tools/harlune/record_json.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* kindName(forms::RecordKind kind) { return kind == forms::RecordKind::Person ? "person" : "group"; }

std::string pageLine(const scan::BatchPage& page) {
    std::string line = "{\"file\": ";
    harlune_tool::appendQuoted(line, page.file);
    line += ", \"page\": " + std::to_string(page.page) + ", \"status\": \"" + scan::statusName(page.outcome.status) + "\"";
    const scan::PageOutcome& outcome = page.outcome;
    if (outcome.status == scan::PageStatus::Read) {
        forms::FormRecord record;  // a record of the page's own: the library's one is not touched
        forms::parseRecord(outcome.text.c_str(), record);
        line += ", \"kind\": \"";
        line += kindName(outcome.kind);
        line += "\", \"length\": " + std::to_string(outcome.text.size());
        line += ", \"fields\": " + harlune_tool::fieldsJson(record, harlune_tool::ValueCoding::Utf8);
    } else if (outcome.status == scan::PageStatus::Error) {
        line += ", \"message\": ";
        harlune_tool::appendQuoted(line, outcome.message);
    }
    return line + "}\n";
}

// "12/40 pages, 3.1 pages/s, 9 s left", rewritten in place on a terminal.
void showProgress(int done, int total, double seconds) {
    if (total == 0) {
        std::fprintf(stderr, "\rharlune verify: counting pages, %.0f s", seconds);
    } else {
        const double rate = seconds > 0 ? done / seconds : 0;
        const double left = rate > 0 ? (total - done) / rate : 0;
        std::fprintf(stderr, "\rharlune verify: %d/%d pages, %.1f pages/s, %.0f s left   ", done, total, rate, left);
    }
    std::fflush(stderr);
}

bool positiveNumber(const char* text, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > 100000) return false;
    value = int(n);
    return true;
}

int runVerify(int argc, char** argv) {
    scan::BatchOptions options;
    options.jobs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int value = 0;
        if (arg == "--jobs" || arg == "--dpi") {
            if (i + 1 >= argc || !positiveNumber(argv[i + 1], value))
                return cli::usageError("verify", (arg + " needs a positive number").c_str());
            ++i;
            if (arg == "--jobs") {
                options.jobs = unsigned(value);
            } else if (value < platform::MIN_PDF_DPI || value > platform::MAX_PDF_DPI) {
                return cli::usageError("verify", ("--dpi must be " + std::to_string(platform::MIN_PDF_DPI) + " to " +
                                                  std::to_string(platform::MAX_PDF_DPI)).c_str());
            } else {
                options.pdfDpi = value;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return cli::usageError("verify", ("unknown option " + arg).c_str());
        } else {
            inputs.push_back(arg);
        }
    }
    if (inputs.empty()) return cli::usageError("verify", "no scan file or folder given");

    platform::reuseLargeBuffers();
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const scan::BatchSummary summary = scan::readBatch(
        inputs, options,
        [](const scan::BatchPage& page) {
            const std::string line = pageLine(page);
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        },
        terminal ? scan::ProgressSink(showProgress) : scan::ProgressSink());
    if (terminal) std::fprintf(stderr, "\r\033[K");
    std::fprintf(stderr, "harlune verify: %d pages, %d read, %d not read, %.1f s\n", summary.pages, summary.read,
                 summary.pages - summary.read, summary.seconds);
    if (summary.errors > 0) return cli::EXIT_USAGE;
    return summary.read == summary.pages ? 0 : 1;
}

const cli::CliCommand verifyCommand("verify", "verify [--jobs N] [--dpi N] SCAN_FILE|FOLDER|-...", runVerify);

}  // namespace
