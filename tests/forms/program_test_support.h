// SPDX-License-Identifier: MIT
// Runs the harlune program in a scratch folder of its own, one per test.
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
    int status;
    std::string out, err;
};

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `command` with the shell; its standard error goes to errPath.
inline Outcome runShell(const std::string& command, const std::string& errPath) {
    Outcome r{-1, "", ""};
    FILE* pipe = popen((command + " 2>" + errPath).c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int wait = pclose(pipe);
    r.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    r.err = slurp(errPath);
    return r;
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / (std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                                            "_" + std::to_string(getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string file(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return path(name);
    }
    static std::string example(const std::string& name) { return std::string(HT_EXAMPLES_DIR) + "/" + name; }

    // The harlune program with these arguments.
    Outcome run(const std::string& args) const { return runShell(std::string(HARLUNE_PROGRAM) + " " + args, path("stderr")); }

    fs::path dir_;
};

}  // namespace programtest
