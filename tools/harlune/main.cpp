// SPDX-License-Identifier: MIT
#include "tools/common/cli.h"

int main(int argc, char** argv) { return cli::runProgram("harlune", HT_VERSION, argc, argv); }
