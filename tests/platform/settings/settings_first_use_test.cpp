// SPDX-License-Identifier: MIT
// Its own program: the settings are read once per process, when first needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/settings/settings.h"

namespace {

TEST(SettingsFirstUse, ReadWhenFirstNeededThenKept) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("harlune-first-use-" + std::to_string(std::random_device{}()) +
                               ".ini"))
                                 .string();
    std::ofstream(path, std::ios::binary) << "[harlune]\ndesKeyText=0123456789abcdef\ncspProviderName=First\n";
    // Set after the program started: a reader that ran at load would not see it.
#ifdef _WIN32
    _putenv_s("HARLUNE_CONFIG", path.c_str());
#else
    setenv("HARLUNE_CONFIG", path.c_str(), 1);
#endif
    const platform::HarluneSettings& s = platform::harluneSettings();
    EXPECT_EQ(s.file, path);
    EXPECT_EQ(s.desKeyText, "0123456789abcdef");
    EXPECT_EQ(s.cspProviderName, "First");

    std::ofstream(path, std::ios::binary) << "[harlune]\ncspProviderName=Second\n";
    EXPECT_EQ(platform::harluneSettings().cspProviderName, "First");
    std::filesystem::remove(path);
}

}  // namespace
