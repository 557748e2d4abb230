// SPDX-License-Identifier: MIT
// tavelock symbol: the JSON line, its exit statuses and the BMP file, against the library.
#include "pdf417/bitmap.h"
#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace pdf417;
using namespace pdf417test;

namespace {

struct ToolRun {
    int exitStatus;
    std::string out;
};

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ToolRun tavelock(const std::string& args, const Bytes* stdinBytes = nullptr) {
    std::string command = shellQuoted(TAVELOCK_PATH) + " symbol " + args + " 2>/dev/null";
    std::string inPath;
    if (stdinBytes) {
        // Named after the test: CTest runs the cases of this program side by side.
        inPath = ::testing::TempDir() + "symbol_cli_stdin_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream(inPath, std::ios::binary).write(reinterpret_cast<const char*>(stdinBytes->data()),
                                                      std::streamsize(stdinBytes->size()));
        command += " < " + shellQuoted(inPath);
    } else {
        command += " < /dev/null";
    }
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    if (!inPath.empty()) std::remove(inPath.c_str());
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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

TEST(SymbolCli, HelloWorld) {
    const ToolRun run = tavelock("'Hello World'");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              "{\"status\":0,\"rowCount\":16,\"dataColumns\":1,\"rowWidth\":86,\"eccLevel\":2,\"codewordCount\":16,"
              "\"codewords\":[8,237,131,344,807,674,521,119,522,715,288,230,761,302,613,486]}\n");
}

TEST(SymbolCli, OptionsReachTheEncoder) {
    Symbol s;
    s.p.rowCount = 10;
    s.p.dataColumns = 4;
    s.p.eccLevel = 5;
    s.p.shapeRatio = 2.5f;
    s.p.rowHeight = 4.0f;
    s.encode(bytesOf("Options 12345"), SYM_KEEP_GRID | SYM_MIN_LEVEL);
    const ToolRun run = tavelock("--flags 0x11 --rows 10 --columns 4 --level 5 --ratio 2.5 --row-height 4 'Options 12345'");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, expectedJson(s));
}

TEST(SymbolCli, StdinBytesAsTheyAre) {
    Bytes input = bytesOf(std::string("ab\0\xFF\r\n zero and high bytes\0", 26));
    Symbol s;
    s.encode(input, SYM_INVERT);
    const ToolRun run = tavelock("--stdin", &input);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, expectedJson(s));
}

TEST(SymbolCli, FailureIsAStatusNotAnExitStatus) {
    const Bytes tooLong(5421, 'A');
    const ToolRun run = tavelock("--stdin", &tooLong);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "{\"status\":1}\n");
    EXPECT_EQ(tavelock("--flags 64 x").out, "{\"status\":2}\n");  // no codewords given
}

TEST(SymbolCli, BmpFileIsTheLibrarysFile) {
    const std::string path = ::testing::TempDir() + "symbol_cli.bmp";
    std::remove(path.c_str());
    const ToolRun run = tavelock("--bmp " + shellQuoted(path) + " 'Picture 2026'");
    EXPECT_EQ(run.exitStatus, 0);
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Symbol s;
    s.encode(bytesOf("Picture 2026"), SYM_INVERT);
    EXPECT_EQ(file, makeSymbolBmp(s.p));
}

TEST(SymbolCli, BadArgumentsExitWithTwo) {
    for (const char* args : {"", "--stdin A", "A B", "--rows", "--rows x A", "--level 1.5 A", "--flags 99999999999 A",
                             "--ratio abc A", "--colour red A"}) {
        const ToolRun run = tavelock(args);
        EXPECT_EQ(run.exitStatus, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST(SymbolCli, TextAfterDoubleDashMayStartWithDashes) {
    Symbol s;
    s.encode(bytesOf("--rows"), SYM_INVERT);
    EXPECT_EQ(tavelock("-- --rows").out, expectedJson(s));
}

}  // namespace
