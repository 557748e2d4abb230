// SPDX-License-Identifier: MIT
// harlune person, group and message, run as programs on the example records (verify
// is tested with scan/).
#include "tests/tools/harlune/program_test_support.h"
#include "tests/forms/record_test_support.h"

#include <cstdlib>
#include <sys/stat.h>
#include <set>

namespace {

using namespace programtest;
using DrawCommands = ProgramTest;

TEST_F(DrawCommands, WritesTheFormatItsOutputNames) {
    struct Case {
        const char* out;
        const char* magic;
    };
    for (const Case& c : {Case{"form.pdf", "%PDF-"}, Case{"form.svg", "<?xml"}, Case{"form.png", "\x89PNG"}}) {
        Outcome r = run("group " + example("group-record.txt") + " -o " + path(c.out));
        EXPECT_EQ(r.status, 0) << c.out << r.err;
        EXPECT_EQ(slurp(path(c.out)).rfind(c.magic, 0), 0u) << c.out;
    }
    // The default name, in the current directory.
    const std::string command = "cd " + dir_.string() + " && " + HARLUNE_PROGRAM + " person " +
                                example("person-record.txt") + " --dpi 300 >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(slurp(path("person.pdf")).rfind("%PDF-", 0), 0u);
}

TEST_F(DrawCommands, ARecordTooLongForItsSymbolFailsWithTheMessageAndNoFile) {
    const std::string tooLong = file("long.txt", "1|" + recordtest::base64(std::string(6000, 'x')) + "|");
    Outcome r = run("group " + tooLong + " -o " + path("group.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "-201\n");
    EXPECT_EQ(r.err, "数据太长，组织二维码失败\n");
    EXPECT_FALSE(fs::exists(path("group.pdf")));
}

// A write that fails (a file size limit, a device that is full) leaves the previous
// file as it was, and no "0" is printed.
TEST_F(DrawCommands, AFailedWriteKeepsThePreviousFileAndPrintsNoResult) {
    ASSERT_EQ(run("group " + example("group-record.txt") + " -o " + path("form.pdf")).status, 0);
    const std::string good = slurp(path("form.pdf"));
    const std::string person = example("person-record.txt");
    // 16 blocks of 512 bytes: the person form's PDF is far larger.
    const Outcome limited = runShell("ulimit -f 16; exec " + std::string(HARLUNE_PROGRAM) + " person " + person +
                                         " -o " + path("form.pdf"),
                                     path("stderr"));
    EXPECT_EQ(limited.status, 1) << limited.err;
    EXPECT_EQ(limited.out, "");
    EXPECT_TRUE(slurp(path("form.pdf")) == good) << "the previous file stays whole";

    fs::create_symlink("/dev/full", path("full.pdf"));
    const Outcome full = run("person " + person + " -o " + path("full.pdf"));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "");
    EXPECT_EQ(full.err, "harlune person: cannot write " + path("full.pdf") + "\n");
    EXPECT_TRUE(fs::is_symlink(path("full.pdf")));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"form.pdf", "full.pdf", "stderr"})) << "no temporary file stays";
}

// Records and settings that cannot be read: a clear message and exit status 2, never
// an abort, a hang or a wrong reason.
TEST_F(DrawCommands, InputsThatCannotBeReadAreNamedWithTheReason) {
    fs::create_directory(path("folder"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    const std::string record = example("group-record.txt"), out = " -o " + path("form.pdf");
    struct Case {
        std::string command, message;
    };
    const Case cases[] = {
        {"group " + path("folder") + out, "harlune group: cannot read " + path("folder") + ": Is a directory\n"},
        {"parse " + path("folder"), "harlune parse: cannot read " + path("folder") + ": Is a directory\n"},
        {"parse - </dev/zero", "harlune parse: cannot read -: larger than 67108864 bytes\n"},
        {"group - </dev/zero" + out, "harlune group: cannot read -: larger than 67108864 bytes\n"},
        {"HARLUNE_CONFIG=" + path("folder") + " group " + record + out,
         "harlune group: settings: cannot read " + path("folder") + ": Is a directory\n"},
        {"HARLUNE_CONFIG=" + path("fifo") + " group " + record + out,
         "harlune group: settings: cannot read " + path("fifo") + ": not a regular file\n"},
    };
    for (const Case& c : cases) {
        const size_t program = c.command.find(' ');
        const bool env = c.command.rfind("HARLUNE_CONFIG=", 0) == 0;
        const std::string line = env ? c.command.substr(0, program) + " timeout 20 " + HARLUNE_PROGRAM +
                                           c.command.substr(program)
                                     : std::string("timeout 20 ") + HARLUNE_PROGRAM + " " + c.command;
        const Outcome r = runShell(line, path("stderr"));
        EXPECT_EQ(r.status, 2) << c.command;
        EXPECT_EQ(r.err, c.message) << c.command;
        EXPECT_EQ(r.out, "") << c.command;
    }
    EXPECT_FALSE(fs::exists(path("form.pdf")));
}

TEST_F(DrawCommands, UsageErrors) {
    EXPECT_EQ(run("person " + example("person-record.txt") + " -o " + path("form.jpg")).status, 2);
    EXPECT_EQ(run("person " + example("person-record.txt") + " --dpi 0").status, 2);
    EXPECT_EQ(run("group").status, 2);
    EXPECT_EQ(run("person " + path("missing.txt")).status, 2);
    EXPECT_EQ(run("message").status, 2);
}

TEST_F(DrawCommands, MessageOfACode) {
    EXPECT_EQ(run("message -201").out, "数据太长，组织二维码失败\n");
    EXPECT_EQ(run("message ' -201x'").out, "数据太长，组织二维码失败\n");
    EXPECT_EQ(run("message -111").out, "0\n");
    EXPECT_EQ(run("message abc").out, "0\n");
}

}  // namespace
