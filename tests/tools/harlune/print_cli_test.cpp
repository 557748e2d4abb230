// SPDX-License-Identifier: MIT
// harlune print as an office runs it: a delegation's records into one PDF or into
// one file per record, bad records among them, and jobs interrupted.
#include "tests/tools/harlune/program_test_support.h"
#include "tests/forms/record_test_support.h"
#include "tests/support/pdf_pages.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using namespace programtest;
using PrintJob = ProgramTest;

std::string groupRecord() {
    std::vector<std::string> fields(18, "");
    fields[0] = "G2026-01";
    fields[3] = recordtest::gbk("江州市对外友好协会");
    return recordtest::record("1", "groupInfo", fields, "") + "";
}

// Members with their own names; with their pictures or without.
std::string personRecord(int member, bool pictures) {
    static const char* const surnames[] = {"王", "李", "张", "刘", "陈", "杨"};
    std::vector<std::string> fields(26, "");
    fields[0] = "2026";
    fields[1] = "M" + std::to_string(member);
    fields[4] = recordtest::gbk(surnames[member % 6]);
    fields[5] = recordtest::gbk("成员") + std::to_string(member);
    const std::string tail =
        pictures ? recordtest::pictureTail(recordtest::photoJpeg(), recordtest::tinyBmp(60, 20), recordtest::photoJpeg())
                 : "";
    return recordtest::record("2", "groupMember", fields, tail);
}

// The text a form's symbol carries: a person record up to its "$", a group record whole.
std::string symbolText(const std::string& record) { return record.substr(0, record.find('$')); }

std::vector<std::string> symbolsOfPages(const std::string& pdf) {
    std::vector<std::string> symbols;
    for (const testsupport::GrayImage& page : testsupport::renderPdfPages(pdf, 300)) {
        auto bytes = testsupport::readPdf417(page.pixels.data(), page.width, page.height);
        symbols.push_back(bytes ? std::string(bytes->begin(), bytes->end()) : "(no symbol)");
    }
    return symbols;
}

// The font names pdffonts lists, without their subset tags.
std::vector<std::string> fontsOf(const std::string& pdf, const std::string& errPath) {
    std::istringstream lines(runShell("pdffonts '" + pdf + "'", errPath).out);
    std::vector<std::string> fonts;
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2) continue;  // the heading and its rule
        std::string name = line.substr(0, line.find(' '));
        fonts.push_back(name.substr(name.find('+') + 1));
    }
    return fonts;
}

TEST_F(PrintJob, ADelegationIsOneDocumentInInputOrder) {
    std::vector<std::string> records = {groupRecord(), personRecord(1, true), personRecord(2, false),
                                        personRecord(3, true), personRecord(4, false)};
    // A folder is taken in name order, between the files around it.
    fs::create_directories(dir_ / "members");
    const std::string group = file("group.txt", records[0]);
    file("members/b.txt", records[2]);
    file("members/a.txt", records[1]);
    file("members/c.txt", records[3]);
    const std::string last = file("last.txt", records[4]);
    for (const char* jobs : {"1", "3"}) {
        const std::string pdf = path(std::string("job") + jobs + ".pdf");
        Outcome r = run("print " + group + " " + path("members") + " " + last + " -o " + pdf + " --jobs " + jobs);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("5 of 5 records printed"), std::string::npos) << r.err;
        const std::vector<std::string> symbols = symbolsOfPages(pdf);
        ASSERT_EQ(symbols.size(), records.size()) << "jobs " << jobs;
        for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(symbols[i], symbolText(records[i])) << "page " << i + 1;
        const std::vector<std::string> fonts = fontsOf(pdf, path("stderr"));
        EXPECT_EQ(std::set<std::string>(fonts.begin(), fonts.end()).size(), fonts.size()) << "each face once";
        EXPECT_GE(fonts.size(), 2u);
    }
}

TEST_F(PrintJob, BadRecordsAreNamedAndSkipped) {
    const std::string tooLong = recordtest::record("1", "groupInfo", {std::string(3000, 'x')});
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } bad[] = {
        {"garbage.txt", "\x7f\x45garbage without delimiters", "no second \"|\""},
        {"nopayload.txt", "2|" + recordtest::base64("groupMember|a"), "no second \"|\""},
        {"notbase64.txt", "2|not base64!|", "not base64"},
        {"empty.txt", "2|====|", "decodes to nothing"},
        {"toolong.txt", tooLong, "-201"},
    };
    std::string args = file("first.txt", personRecord(1, false));
    for (const auto& b : bad) args += " " + file(b.name, b.text);
    args += " " + file("last.txt", groupRecord());
    Outcome r = run("print " + args + " -o " + path("job.pdf"));
    EXPECT_EQ(r.status, 1);
    for (const auto& b : bad) {
        const size_t at = r.err.find(path(b.name) + ": ");
        ASSERT_NE(at, std::string::npos) << b.name << "\n" << r.err;
        const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
        EXPECT_NE(line.find(b.reason), std::string::npos) << line;
    }
    EXPECT_NE(r.err.find("数据太长，组织二维码失败"), std::string::npos);
    EXPECT_NE(r.err.find("2 of 7 records printed"), std::string::npos) << r.err;
    const std::vector<std::string> symbols = symbolsOfPages(path("job.pdf"));
    EXPECT_EQ(symbols, (std::vector<std::string>{symbolText(personRecord(1, false)), groupRecord()}));

    // Nothing printable, or nowhere to write: no document at all, and the summary says so.
    r = run("print " + path("garbage.txt") + " -o " + path("none.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(path("none.pdf")));
    r = run("print " + path("last.txt") + " -o " + path("no-such-folder/job.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 of 1 records drawn, nothing written or sent"), std::string::npos) << r.err;
}

// Pages are the forms harlune person and group draw, whatever the number of threads.
TEST_F(PrintJob, FilesPerRecordAreTheSingleFormsWhateverTheJobs) {
    const std::vector<std::string> names = {"group", "member1", "member2"};
    const std::string args = file("group.txt", groupRecord()) + " " + file("member1.txt", personRecord(1, true)) +
                             " " + file("member2.txt", personRecord(2, false));
    for (const char* jobs : {"1", "8"}) {
        Outcome r = run("print " + args + " --output-dir " + path(std::string("out") + jobs) +
                        " --format png --dpi 150 --jobs " + jobs);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    for (const std::string& name : names) {
        const char* command = name == "group" ? "group " : "person ";
        Outcome single = run(command + path(name + ".txt") + " --dpi 150 -o " + path(name + ".png"));
        ASSERT_EQ(single.status, 0) << single.err;
        const std::string expected = slurp(path(name + ".png"));
        EXPECT_EQ(slurp(path("out1/" + name + ".png")), expected) << name;
        EXPECT_EQ(slurp(path("out8/" + name + ".png")), expected) << name;
    }
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(path("out8"))) written.insert(entry.path().filename());
    EXPECT_EQ(written, (std::set<std::string>{"group.png", "member1.png", "member2.png"})) << "and nothing else";
}

TEST_F(PrintJob, UsageErrors) {
    const std::string record = file("r.txt", groupRecord());
    EXPECT_EQ(run("print").status, 2);
    EXPECT_EQ(run("print " + record + " -o " + path("job.png")).status, 2);
    EXPECT_EQ(run("print " + record + " --format png").status, 2);
    EXPECT_EQ(run("print " + record + " --output-dir " + path("o") + " --format jpg").status, 2);
    EXPECT_EQ(run("print " + record + " --jobs 0").status, 2);
    EXPECT_EQ(run("print " + path("missing.txt")).status, 2);
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    file("a/same.txt", groupRecord());
    file("b/same.txt", groupRecord());
    Outcome twice = run("print " + path("a") + " " + path("b") + " --output-dir " + path("o"));
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("same.pdf"), std::string::npos) << twice.err;
}

// Whether the process has a handler for the signal.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Starts harlune with the arguments, signals it once its job is under way, and gives
// its exit status (-2 when it ended before).
int interruptedRun(const std::vector<std::string>& args, int signal, const std::string& errPath) {
    std::vector<char*> argv{const_cast<char*>(HARLUNE_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, HARLUNE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    // Once the program catches the signal (its handler shows in /proc), a moment more
    // for the job to be under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!catches(pid, signal) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    const bool endedBefore = waitpid(pid, &status, WNOHANG) == pid;
    if (!endedBefore) {
        kill(pid, signal);
        waitpid(pid, &status, 0);
    }
    return endedBefore ? -2 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrintJob, AnInterruptedJobLeavesNoPartialFile) {
    // Enough pages to be under way when the signal comes.
    const std::string record = file("group.txt", groupRecord());
    std::vector<std::string> args{"print"};
    for (int i = 0; i < 4000; ++i) args.push_back(record);
    args.insert(args.end(), {"-o", path("job.pdf"), "--jobs", "2"});
    EXPECT_EQ(interruptedRun(args, SIGINT, path("stderr")), 128 + SIGINT) << slurp(path("stderr"));
    EXPECT_NE(slurp(path("stderr")).find("interrupted"), std::string::npos);

    std::vector<std::string> files{"print"};
    for (int i = 0; i < 400; ++i) files.push_back(file("r" + std::to_string(i) + ".txt", groupRecord()));
    files.insert(files.end(), {"--output-dir", path("out"), "--format", "png", "--jobs", "2"});
    EXPECT_EQ(interruptedRun(files, SIGTERM, path("stderr")), 128 + SIGTERM) << slurp(path("stderr"));

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().extension() != ".txt" && entry.path().filename() != "stderr" && entry.path().filename() != "out")
            left.push_back(entry.path().filename());
    EXPECT_TRUE(left.empty()) << "no document, no temporary file: " << left.front();
    size_t written = 0;
    for (const auto& entry : fs::directory_iterator(path("out"))) {
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        EXPECT_EQ(slurp(entry.path()).substr(0, 4), "\x89PNG") << entry.path();
        ++written;
    }
    EXPECT_LT(written, 400u);
}

}  // namespace
