// SPDX-License-Identifier: MIT
// harlune message CODE: GetErrorMessage of a result code, in UTF-8.
#include "forms/harlune.h"
#include "platform/codepage.h"
#include "tools/common/cli.h"

#include <cstdio>

namespace {

int runMessage(int argc, char** argv) {
    if (argc != 2) return cli::usageError("message", argc < 2 ? "no code given" : "one code only");
    std::printf("%s\n", platform::gbkToUtf8(GetErrorMessage(argv[1])).c_str());
    return 0;
}

const cli::CliCommand messageCommand("message", "message CODE", runMessage);

}  // namespace
