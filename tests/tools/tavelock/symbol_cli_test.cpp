// SPDX-License-Identifier: MIT
// tavelock symbol: the JSON line, its exit statuses and the BMP file, against the library.
#include "pdf417/bitmap.h"
#include "tests/pdf417/symbol_fixture.h"
#include "tests/support/program_test.h"

#include <gtest/gtest.h>

#include <string>

using namespace pdf417;
using namespace pdf417test;

namespace {

using programtest::Outcome;

// The tavelock program's symbol subcommand.
class SymbolCli : public programtest::ScratchTest {
protected:
    Outcome tavelock(const std::string& args, const Bytes* input = nullptr) const {
        const std::string bytes = input ? std::string(input->begin(), input->end()) : std::string();
        return runProgram(TAVELOCK_PATH, "symbol " + args, input ? &bytes : nullptr);
    }
};

// The JSON line the tool should print for a record the library encoded.
std::string expectedJson(const Symbol& s) {
    if (s.p.status != SYM_OK) return "{\"status\":" + std::to_string(s.p.status) + "}\n";
    std::string out = "{\"status\":0,\"rowCount\":" + std::to_string(s.p.rowCount) + ",\"dataColumns\":" +
                      std::to_string(s.p.dataColumns) + ",\"rowWidth\":" + std::to_string(s.p.rowWidth) +
                      ",\"eccLevel\":" + std::to_string(s.p.eccLevel) + ",\"codewordCount\":" +
                      std::to_string(s.p.codewordCount) + ",\"codewords\":[";
    for (int i = 0; i < s.p.codewordCount; ++i) out += (i ? "," : "") + std::to_string(s.p.codewordList[i]);
    return out + "]}\n";
}

TEST_F(SymbolCli, HelloWorld) {
    const Outcome run = tavelock("'Hello World'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"status\":0,\"rowCount\":16,\"dataColumns\":1,\"rowWidth\":86,\"eccLevel\":2,\"codewordCount\":16,"
              "\"codewords\":[8,237,131,344,807,674,521,119,522,715,288,230,761,302,613,486]}\n");
}

TEST_F(SymbolCli, OptionsReachTheEncoder) {
    Symbol s;
    s.p.rowCount = 10;
    s.p.dataColumns = 4;
    s.p.eccLevel = 5;
    s.p.shapeRatio = 2.5f;
    s.p.rowHeight = 4.0f;
    s.encode(bytesOf("Options 12345"), SYM_KEEP_GRID | SYM_MIN_LEVEL);
    const Outcome run = tavelock("--flags 0x11 --rows 10 --columns 4 --level 5 --ratio 2.5 --row-height 4 'Options 12345'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expectedJson(s));
}

TEST_F(SymbolCli, StdinBytesAsTheyAre) {
    Bytes input = bytesOf(std::string("ab\0\xFF\r\n zero and high bytes\0", 26));
    Symbol s;
    s.encode(input, SYM_INVERT);
    const Outcome run = tavelock("--stdin", &input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expectedJson(s));
}

TEST_F(SymbolCli, FailureIsAStatusNotAnExitStatus) {
    const Bytes tooLong(5421, 'A');
    const Outcome run = tavelock("--stdin", &tooLong);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"status\":1}\n");
    EXPECT_EQ(tavelock("--flags 64 x").out, "{\"status\":2}\n");  // no codewords given
}

TEST_F(SymbolCli, BmpFileIsTheLibrarysFile) {
    const std::string bmp = path("symbol.bmp");
    const Outcome run = tavelock("--bmp " + programtest::shellQuoted(bmp) + " 'Picture 2026'");
    EXPECT_EQ(run.status, 0);
    const std::string written = programtest::slurp(bmp);
    const Bytes file(written.begin(), written.end());
    Symbol s;
    s.encode(bytesOf("Picture 2026"), SYM_INVERT);
    EXPECT_EQ(file, makeSymbolBmp(s.p));
}

TEST_F(SymbolCli, BadArgumentsExitWithTwo) {
    for (const char* args : {"", "--stdin A", "A B", "--rows", "--rows x A", "--level 1.5 A", "--flags 99999999999 A",
                             "--ratio abc A", "--colour red A"}) {
        const Outcome run = tavelock(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST_F(SymbolCli, TextAfterDoubleDashMayStartWithDashes) {
    Symbol s;
    s.encode(bytesOf("--rows"), SYM_INVERT);
    EXPECT_EQ(tavelock("-- --rows").out, expectedJson(s));
}

}  // namespace
