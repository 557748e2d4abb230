// SPDX-License-Identifier: MIT
// A C++ host that links Harlune through its import library and header, as a host
// declaring the functions WINAPI does.
#include "forms/harlune.h"

#include <gtest/gtest.h>

TEST(ImportLibrary, ResolvesTheStdcallNames) {
    EXPECT_STREQ(GetErrorMessage("0"), "0");
    EXPECT_STRNE(GetErrorMessage("-201"), "0");
}
