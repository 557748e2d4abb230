// SPDX-License-Identifier: MIT
// harlune person RECORD_FILE [-o OUT] [--dpi N]: the person form of a record.
#include "forms/harlune.h"
#include "tools/common/cli.h"
#include "tools/harlune/draw_command.h"

namespace {

int runPerson(int argc, char** argv) {
    return harlune_tool::runDrawCommand("person", "person.pdf", DrawPersonTable, argc, argv);
}

const cli::CliCommand personCommand("person", "person RECORD_FILE [-o OUT.pdf|.png|.svg] [--dpi N]", runPerson);

}  // namespace
