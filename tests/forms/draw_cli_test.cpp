// SPDX-License-Identifier: MIT
// harlune person, group, message and verify, run as programs on the example records.
#include "tests/forms/program_test_support.h"
#include "tests/forms/record_test_support.h"

#include <cstdlib>
#include <set>

namespace {

using namespace programtest;
using DrawCommands = ProgramTest;

// The office's check: a rendered page carries its record. The person form's symbol
// holds the record up to its "$", the group form's all of it.
TEST_F(DrawCommands, VerifyOfARenderedExamplePrintsWhatParsePrints) {
    const std::string person = slurp(example("person-record.txt"));
    ASSERT_NE(person.find('$'), std::string::npos);
    const std::string personFront = file("front.txt", person.substr(0, person.find('$')));

    Outcome drawn = run("person " + example("person-record.txt") + " -o " + path("person.png"));
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "0\n");
    Outcome verified = run("verify " + path("person.png"));
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out, run("parse " + personFront).out);
    EXPECT_NE(verified.out.find("\"surnameCn\": \"王\""), std::string::npos);

    drawn = run("group " + example("group-record.txt") + " -o " + path("group.png"));
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    verified = run("verify " + path("group.png"));
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out, run("parse " + example("group-record.txt")).out);
    EXPECT_NE(verified.out.find("法国,德国,意大利,西班牙"), std::string::npos);
}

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

TEST_F(DrawCommands, VerifyWithoutASymbolFails) {
    Outcome blank = run("verify " + file("blank.bmp", recordtest::tinyBmp(40, 40)));
    EXPECT_EQ(blank.status, 1);
    EXPECT_TRUE(blank.out.empty());
    EXPECT_EQ(run("verify " + file("text.png", "not a picture")).status, 1);
}

}  // namespace
