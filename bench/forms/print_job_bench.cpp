// SPDX-License-Identifier: MIT
// Print jobs as an office runs them, each a real process of build/.../bin/harlune:
//   PersonProcesses  - one `harlune person` process per record, one after the other,
//                      all on one core (the way before `harlune print`);
//   OnePrintProcess  - one `harlune print` of all records into one PDF, --jobs 1 on
//                      that same core, and with --jobs N on all the cores;
//   PngJob/N         - all records to 600-dpi PNGs with `--jobs N`.
// The records are the example person record (with its three pictures) under 200
// different serials and names; HT_PRINT_FORMS=N makes it N. Counters: the one PDF's
// size against the single PDFs merged by pdfunite, and the font entries pdffonts lists.
#include "forms/base64_decoder.h"
#include "tests/forms/record_test_support.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int formCount() {
    const char* n = std::getenv("HT_PRINT_FORMS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 200;
}

// Not a static: the folder is removed when the program ends, after function statics go.
fs::path scratch() { return fs::temp_directory_path() / ("print_job_bench_" + std::to_string(getpid())); }

// The example person record under member number i: its serial and names changed.
std::string memberRecord(const std::string& example, int i) {
    static const char* const surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
    static const char* const names[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳"};
    const size_t first = example.find('|'), second = example.find('|', first + 1);
    const std::string payload = example.substr(first + 1, second - first - 1);
    std::vector<unsigned char> decoded(size_t(forms::base64DecodedSize(int(payload.size()))) + 1, 0);
    decoded.resize(size_t(forms::base64Decode(payload.c_str(), int(payload.size()), decoded.data())));
    std::vector<std::string> fields{""};
    for (unsigned char c : decoded) {
        if (c == '|') fields.emplace_back();
        else fields.back() += char(c);
    }
    fields[2] = "M" + std::to_string(1000 + i);
    fields[5] = recordtest::gbk(surnames[i % 10]);
    fields[6] = recordtest::gbk(std::string(names[i % 12]) + names[(i / 12) % 12]);
    return example.substr(0, first + 1) + recordtest::base64(recordtest::join(fields, "|")) +
           example.substr(second);
}

// The record files, made once: scratch()/records/member-NNN.txt.
const std::vector<std::string>& recordFiles() {
    static const std::vector<std::string> files = [] {
        std::ifstream in(std::string(HT_EXAMPLES_DIR) + "/person-record.txt", std::ios::binary);
        const std::string example((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> made;
        if (example.empty()) return made;
        fs::create_directories(scratch() / "records");
        for (int i = 0; i < formCount(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "member-%03d.txt", i);
            made.push_back((scratch() / "records" / name).string());
            std::ofstream(made.back(), std::ios::binary) << memberRecord(example, i);
        }
        return made;
    }();
    return files;
}

// Runs the program to its end; its exit status, or -1.
int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shellOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The font entries pdffonts lists for a file.
double fontEntries(const fs::path& pdf) {
    const std::string out = shellOutput("pdffonts '" + pdf.string() + "' 2>/dev/null");
    return double(std::count(out.begin(), out.end(), '\n')) - 2;
}

// The benchmark's process, and so the programs it starts, on one core while it lives.
class OnOneCore {
public:
    OnOneCore() {
        sched_getaffinity(0, sizeof all_, &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (CPU_ISSET(c, &all_)) {
                CPU_SET(c, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneCore() { sched_setaffinity(0, sizeof all_, &all_); }

private:
    cpu_set_t all_;
};

bool ready(benchmark::State& state) {
    if (recordFiles().empty()) state.SkipWithError("examples/person-record.txt not found");
    return !recordFiles().empty();
}

void PersonProcesses(benchmark::State& state) {
    if (!ready(state)) return;
    OnOneCore pinned;
    const fs::path out = scratch() / "single";
    for (auto _ : state) {
        fs::remove_all(out);
        fs::create_directories(out);
        for (const std::string& record : recordFiles()) {
            const std::string pdf = (out / fs::path(record).stem()).string() + ".pdf";
            if (runProgram({HARLUNE_PROGRAM, "person", record, "-o", pdf}) != 0) {
                state.SkipWithError("harlune person failed");
                return;
            }
        }
    }
    const fs::path merged = scratch() / "merged.pdf";
    shellOutput("pdfunite '" + out.string() + "'/*.pdf '" + merged.string() + "' 2>/dev/null");
    state.counters["forms"] = double(recordFiles().size());
    state.counters["merged_bytes"] = fs::exists(merged) ? double(fs::file_size(merged)) : 0;
    state.counters["merged_font_entries"] = fontEntries(merged);
}

void printJob(benchmark::State& state, const std::vector<std::string>& output, int jobs, bool oneCore) {
    if (!ready(state)) return;
    std::unique_ptr<OnOneCore> pinned(oneCore ? new OnOneCore : nullptr);
    std::vector<std::string> args{HARLUNE_PROGRAM, "print", (scratch() / "records").string()};
    args.insert(args.end(), output.begin(), output.end());
    args.insert(args.end(), {"--jobs", std::to_string(jobs)});
    for (auto _ : state) {
        if (runProgram(args) != 0) {
            state.SkipWithError("harlune print failed");
            return;
        }
    }
    state.counters["forms"] = double(recordFiles().size());
    state.counters["jobs"] = jobs;
    state.counters["pages_per_s"] =
        benchmark::Counter(double(recordFiles().size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void OnePrintProcess(benchmark::State& state) {
    const int jobs = int(state.range(0));
    const fs::path pdf = scratch() / "job.pdf";
    printJob(state, {"-o", pdf.string()}, jobs, jobs == 1);
    state.counters["bytes"] = fs::exists(pdf) ? double(fs::file_size(pdf)) : 0;
    state.counters["font_entries"] = fontEntries(pdf);
}

void PngJob(benchmark::State& state) {
    printJob(state, {"--output-dir", (scratch() / "png").string(), "--format", "png"}, int(state.range(0)), false);
    fs::remove_all(scratch() / "png");
}

int cores() {
    cpu_set_t set;
    sched_getaffinity(0, sizeof set, &set);
    return CPU_COUNT(&set);
}

void jobCounts(benchmark::internal::Benchmark* b) {
    for (int jobs : {1, 2, 4, 8})
        if (jobs < cores()) b->Arg(jobs);
    b->Arg(cores());
}

BENCHMARK(PersonProcesses)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(OnePrintProcess)->Arg(1)->Arg(cores())->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(PngJob)->Apply(jobCounts)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

struct Cleanup {
    ~Cleanup() { fs::remove_all(scratch()); }
} cleanup;

}  // namespace
BENCHMARK_MAIN();
