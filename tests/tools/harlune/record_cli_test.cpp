// SPDX-License-Identifier: MIT
// Runs the harlune program's parse subcommand on record files.
#include <gtest/gtest.h>

#include <string>

#include "forms/record_parser.h"
#include "tests/tools/harlune/program_test_support.h"
#include "tests/forms/record_test_support.h"
#include "tools/harlune/record_json.h"

namespace {

using namespace recordtest;
using ParseCommand = programtest::ProgramTest;
using programtest::Outcome;

const std::vector<std::string> kPerson = {
    "G1", "007", "1", gbk("外交部"), gbk("王"), kKai, "WANG", "KAI", gbk("男"), "ID", "110", "BJ",
    "1980", "W", "P", "O", "U", "N", "T", "P1", "P2", "Z", "A", "R", "2024", gbk("汉族")};
const std::vector<std::string> kGroup = {"T7", "", "", "U", "", "", "", "", "3", "", "", "", "", "",
                                         "", "", "", "2024", "1,FR,France#2,DE,Germany#"};

TEST_F(ParseCommand, ParsesFilesInTurnIntoOneRecord) {
    const std::string person = record("2", "groupMember", kPerson, pictureTail(photoJpeg(), tinyBmp(2, 2), ""));
    const std::string group = record("1", "groupInfo", kGroup);
    const std::string args = file("person.txt", person) + " " + file("group.txt", group);

    forms::FormRecord expected;
    std::string lines, hexLines;
    for (const std::string* text : {&person, &group}) {
        const int result = forms::parseRecord(text->c_str(), expected);
        lines += harlune_tool::recordJson(result, expected, harlune_tool::ValueCoding::Utf8) + "\n";
        hexLines += harlune_tool::recordJson(result, expected, harlune_tool::ValueCoding::RawHex) + "\n";
    }
    // The group line still shows the person's fields and pictures.
    EXPECT_NE(lines.find("\"surnameCn\": \"王\"", lines.find('\n')), std::string::npos);

    const Outcome plain = run("parse " + args);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, lines);
    const Outcome hex = run("parse --raw-hex " + args);
    EXPECT_EQ(hex.status, 0) << hex.err;
    EXPECT_EQ(hex.out, hexLines);
}

TEST_F(ParseCommand, UnreadableFileStopsWithStatusTwo) {
    const std::string good = file("good.txt", record("1", "g", {"S", ""}));
    const Outcome missing = run("parse " + good + " " + (dir_ / "missing.txt").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(std::count(missing.out.begin(), missing.out.end(), '\n'), 1) << missing.out;
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;

    const Outcome directory = run("parse " + dir_.string());
    EXPECT_EQ(directory.status, 2);
    EXPECT_TRUE(directory.out.empty());
}

TEST_F(ParseCommand, BadArgumentsGiveUsage) {
    for (const std::string args : {"parse", "parse --bogus x", "parse --raw-hex"}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_NE(r.err.find("usage: harlune parse"), std::string::npos) << args << ": " << r.err;
    }
    EXPECT_EQ(run("parse --help").status, 0);
}

}  // namespace
