// SPDX-License-Identifier: MIT
// The harlune program's tests (HARLUNE_PROGRAM and HT_EXAMPLES_DIR come from their
// CMakeLists), on the shared program runner.
#pragma once

#include "tests/support/program_test.h"

namespace programtest {

class ProgramTest : public ScratchTest {
protected:
    static std::string example(const std::string& name) { return std::string(HT_EXAMPLES_DIR) + "/" + name; }

    // The harlune program with these arguments.
    Outcome run(const std::string& args) const { return runProgram(HARLUNE_PROGRAM, args); }
};

}  // namespace programtest
