// SPDX-License-Identifier: MIT
// Runs a program of the build, as the tests of its command lines do: in a scratch
// folder of its own per test, with its output, its standard error and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace programtest {

namespace fs = std::filesystem;

struct Outcome {
    int status;  // the exit status, -1 when the program did not exit
    std::string out, err;
};

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `command` with the shell; its standard error goes to errPath.
inline Outcome runShell(const std::string& command, const std::string& errPath) {
    Outcome r{-1, "", ""};
    FILE* pipe = popen((command + " 2>" + shellQuoted(errPath)).c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int wait = pclose(pipe);
    r.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    r.err = slurp(errPath);
    return r;
}

// A test with a scratch folder of its own: CTest runs the cases of one program side by
// side, so each case's files are its own.
class ScratchTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string(test->test_suite_name()) + "_" + std::to_string(getpid()) + "_" + test->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string file(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return path(name);
    }

    // program with these arguments (for the shell, which may redirect too) and, when
    // given, these bytes on its standard input.
    Outcome runProgram(const std::string& program, const std::string& args, const std::string* input = nullptr) const {
        const std::string redirect = input ? " < " + shellQuoted(file("stdin", *input)) : std::string();
        return runShell(shellQuoted(program) + " " + args + redirect, path("stderr"));
    }

    fs::path dir_;
};

}  // namespace programtest
