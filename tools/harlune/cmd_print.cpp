// SPDX-License-Identifier: MIT
// harlune print RECORD... : a print job. Every record (files, or folders taken in name
// order) is drawn on the form of its own kind, as one page of one PDF in input order
// (-o), as one file per record (--output-dir), or sent to a printer (--printer).
// Texts that are no record, and records whose form gives -201, are named on standard
// error and left out; the rest of the job goes on and the exit status is 1.
#include "forms/record_parser.h"
#include "platform/files/whole_file.h"
#include "platform/print/printer.h"
#include "platform/settings/settings.h"
#include "tools/common/cli.h"
#include "tools/harlune/print_job.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::atomic<bool> interrupted{false};
std::atomic<int> interruption{0};

extern "C" void onInterrupt(int signal) {
    interruption = signal;
    interrupted = true;
}

// SIGINT and SIGTERM end the job between records; what is being written is finished
// or, for the one document, never begun.
void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int availableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

bool parseCount(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || n < low || n > high) return false;
    value = int(n);
    return true;
}

int listPrinters() {
    std::vector<platform::PrinterInfo> printers;
    std::string error;
    if (!platform::listPrinters(printers, error)) {
        std::fprintf(stderr, "harlune print: %s\n", error.c_str());
        return 1;
    }
    if (printers.empty()) std::fprintf(stderr, "harlune print: no printers\n");
    for (const platform::PrinterInfo& p : printers)
        std::printf("%s%s%s%s\n", p.name.c_str(), p.isDefault ? " (default)" : "", p.description.empty() ? "" : "\t",
                    p.description.c_str());
    return 0;
}

struct Arguments {
    std::vector<std::string> inputs;
    std::string output, folder, printer;
    bool listPrinters = false;
    platform::PageFormat format = platform::PageFormat::Pdf;
    int jobs = 0, dpi = 600;
    platform::PrintOptions printOptions;
};

// 0 when the arguments make a job, else the exit status of a usage error.
int parseArguments(int argc, char** argv, Arguments& a) {
    bool formatGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = arg == "-o" || arg == "--output-dir" || arg == "--format" || arg == "--jobs" ||
                            arg == "--dpi" || arg == "--copies" || arg == "--media";
        if (valued && i + 1 >= argc) return cli::usageError("print", (arg + " needs a value").c_str());
        if (arg == "-o") {
            a.output = argv[++i];
        } else if (arg == "--output-dir") {
            a.folder = argv[++i];
        } else if (arg == "--format") {
            const std::string name = argv[++i];
            if (!platform::pageFormatOf("." + name, a.format))
                return cli::usageError("print", "--format is pdf, png or svg");
            formatGiven = true;
        } else if (arg == "--jobs") {
            if (!parseCount(argv[++i], 1, 1024, a.jobs)) return cli::usageError("print", "--jobs takes 1 to 1024");
        } else if (arg == "--dpi") {
            if (!parseCount(argv[++i], 1, 2400, a.dpi))
                return cli::usageError("print", "--dpi takes a resolution from 1 to 2400");
        } else if (arg == "--copies") {
            if (!parseCount(argv[++i], 1, 999, a.printOptions.copies))
                return cli::usageError("print", "--copies takes 1 to 999");
        } else if (arg == "--media") {
            a.printOptions.media = argv[++i];
        } else if (arg == "--printer") {
            // Without a name (last, or before another option) it lists the printers.
            if (i + 1 < argc && argv[i + 1][0] != '-') a.printer = argv[++i];
            else a.listPrinters = true;
        } else if (arg.rfind("--printer=", 0) == 0) {
            a.printer = arg.substr(10);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return cli::usageError("print", ("unknown option " + arg).c_str());
        } else {
            a.inputs.push_back(arg);
        }
    }
    if (a.listPrinters) return 0;
    if (a.inputs.empty()) return cli::usageError("print", "no record given");
    if (!a.folder.empty() && (!a.output.empty() || !a.printer.empty()))
        return cli::usageError("print", "--output-dir writes one file per record: not with -o or --printer");
    if (formatGiven && a.folder.empty()) return cli::usageError("print", "--format goes with --output-dir");
    if (a.folder.empty() && a.printer.empty() && a.output.empty()) a.output = "job.pdf";
    platform::PageFormat format;
    if (!a.output.empty() && (!platform::pageFormatOf(a.output, format) || format != platform::PageFormat::Pdf))
        return cli::usageError("print", "the job's document is a PDF (-o JOB.pdf); --output-dir writes PNG or SVG");
    return 0;
}

// One record's problem, or the progress of the job on a terminal.
class Reporter {
public:
    Reporter(const std::vector<harlune_tool::JobRecord>& records) : records_(records), terminal_(isatty(2)) {}

    void recordDone(int index, const std::string& problem) {
        if (!problem.empty()) {
            clearLine();
            std::fprintf(stderr, "harlune print: %s: %s; not printed\n", records_[size_t(index)].path.c_str(),
                         problem.c_str());
        }
        if (terminal_) {
            std::fprintf(stderr, "\rharlune print: %d of %zu records", index + 1, records_.size());
            std::fflush(stderr);
            showing_ = true;
        }
    }
    void clearLine() {
        if (showing_) std::fprintf(stderr, "\r\033[K");
        showing_ = false;
    }

private:
    const std::vector<harlune_tool::JobRecord>& records_;
    bool terminal_;
    bool showing_ = false;
};

int runPrint(int argc, char** argv) {
    catchInterruptions();
    Arguments a;
    if (int status = parseArguments(argc, argv, a)) return status;
    if (a.listPrinters) return listPrinters();

    std::vector<harlune_tool::JobRecord> records;
    std::string error;
    if (!harlune_tool::collectRecords(a.inputs, records, error)) {
        std::fprintf(stderr, "harlune print: %s\n", error.c_str());
        return cli::EXIT_USAGE;
    }
    if (records.empty()) {
        std::fprintf(stderr, "harlune print: no record in %s\n", a.inputs[0].c_str());
        return 1;
    }
    if (!a.folder.empty()) {
        std::set<std::string> names;
        for (const harlune_tool::JobRecord& r : records) {
            if (!names.insert(harlune_tool::recordFileName(r, a.format)).second) {
                std::fprintf(stderr, "harlune print: two records would be written to %s in %s\n",
                             harlune_tool::recordFileName(r, a.format).c_str(), a.folder.c_str());
                return cli::EXIT_USAGE;
            }
        }
        std::error_code failure;
        fs::create_directories(a.folder, failure);
        if (!fs::is_directory(a.folder, failure)) {
            std::fprintf(stderr, "harlune print: cannot make the folder %s\n", a.folder.c_str());
            return 1;
        }
    }

    Reporter reporter(records);
    harlune_tool::JobOptions options;
    options.dpi = a.dpi;
    options.jobs = a.jobs > 0 ? a.jobs : availableCores();
    options.fonts = platform::FontMap::withEntries(platform::harluneSettings().fontMap);
    options.cancelled = &interrupted;
    options.recordDone = [&](int index, const std::string& problem) { reporter.recordDone(index, problem); };

    harlune_tool::JobOutcome outcome;
    std::vector<uint8_t> document;
    bool ok = true;
    std::string written;
    if (!a.folder.empty()) {
        harlune_tool::printFiles(records, a.folder, a.format, options, outcome);
        written = std::to_string(outcome.printed) + " files in " + a.folder;
    } else {
        ok = harlune_tool::printDocument(records, options, document, outcome);
        if (!ok) std::fprintf(stderr, "harlune print: the document could not be made\n");
    }
    reporter.clearLine();
    if (outcome.cancelled || interrupted) {
        std::fprintf(stderr, "harlune print: interrupted after %d of %zu records; %s\n", outcome.printed,
                     records.size(),
                     a.folder.empty() ? "nothing was written or sent"
                                      : "the files written before are complete, no other was begun");
        return 128 + interruption.load();
    }
    if (ok && !document.empty()) {
        if (!a.output.empty()) {
            if (platform::writeWholeFile(a.output, document)) {
                written = std::to_string(outcome.printed) + " pages in " + a.output;
            } else {
                std::fprintf(stderr, "harlune print: cannot write %s\n", a.output.c_str());
                ok = false;
            }
        }
        if (!a.printer.empty()) {
            a.printOptions.title = fs::path(a.output.empty() ? records[0].path : a.output).filename().string();
            const int job = platform::printPdf(a.printer, document, a.printOptions, error);
            if (job == 0) {
                std::fprintf(stderr, "harlune print: %s\n", error.c_str());
                ok = false;
            } else {
                written += (written.empty() ? "" : ", ") + std::to_string(outcome.printed) + " pages sent to " +
                           a.printer + " as job " + std::to_string(job);
            }
        }
    }
    const size_t left = records.size() - size_t(outcome.printed);
    const std::string notPrinted = left ? "; " + std::to_string(left) + " not printed" : "";
    if (written.empty())
        std::fprintf(stderr, "harlune print: %d of %zu records drawn, nothing written or sent%s\n", outcome.printed,
                     records.size(), notPrinted.c_str());
    else
        std::fprintf(stderr, "harlune print: %d of %zu records printed: %s%s\n", outcome.printed, records.size(),
                     written.c_str(), notPrinted.c_str());
    return ok && left == 0 ? 0 : 1;
}

const cli::CliCommand printCommand(
    "print",
    "print RECORD_FILE|FOLDER... [-o JOB.pdf | --output-dir DIR [--format pdf|png|svg]] [--jobs N] [--dpi N] "
    "[--printer [NAME] [--copies N] [--media A4]]",
    runPrint);

}  // namespace
