// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/settings/settings.h"

using platform::settingsSearchPath;

namespace {

// Linked into this program, the code's module is the program itself.
TEST(SettingsPath, BesideTheModuleUnlessHarluneConfigIsSet) {
    char exe[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::string expected(exe, n);
    expected = expected.substr(0, expected.find_last_of("\\/") + 1) + "Harlune.ini";

    SetEnvironmentVariableW(L"HARLUNE_CONFIG", nullptr);
    EXPECT_EQ(settingsSearchPath(), std::vector<std::string>{expected});

    SetEnvironmentVariableW(L"HARLUNE_CONFIG", L"C:\\conf\\h.ini");
    EXPECT_EQ(settingsSearchPath(), std::vector<std::string>{"C:\\conf\\h.ini"});
    SetEnvironmentVariableW(L"HARLUNE_CONFIG", nullptr);
}

}  // namespace
