// SPDX-License-Identifier: MIT
// Points HARLUNE_CONFIG at a settings file written for this test program. The
// library reads its settings once, when first needed, so this runs before any test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class ConfigFileEnvironment : public ::testing::Environment {
public:
    explicit ConfigFileEnvironment(std::string text) : text_(std::move(text)) {}
    void SetUp() override {
        // A name of its own: CTest runs test programs side by side.
        path_ = (std::filesystem::temp_directory_path() /
                 ("harlune-test-" + std::to_string(std::random_device{}()) + ".ini"))
                    .string();
        std::ofstream(path_, std::ios::binary) << text_;
#ifdef _WIN32
        _putenv_s("HARLUNE_CONFIG", path_.c_str());
#else
        setenv("HARLUNE_CONFIG", path_.c_str(), 1);
#endif
    }
    void TearDown() override { std::filesystem::remove(path_); }

protected:
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
    std::string path_;
};
