// SPDX-License-Identifier: MIT
// harlune group RECORD_FILE [-o OUT] [--dpi N]: the group form of a record.
#include "forms/harlune.h"
#include "tools/common/cli.h"
#include "tools/harlune/draw_command.h"

namespace {

int runGroup(int argc, char** argv) {
    return harlune_tool::runDrawCommand("group", "group.pdf", DrawGroupTable, argc, argv);
}

const cli::CliCommand groupCommand("group", "group RECORD_FILE [-o OUT.pdf|.png|.svg] [--dpi N]", runGroup);

}  // namespace
