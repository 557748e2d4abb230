// SPDX-License-Identifier: MIT
// harlune person and harlune group: parse a record file and draw its form through the
// library's exports onto a page file, as a host would.
#pragma once

#include "forms/harlune.h"

namespace harlune_tool {

using DrawExport = const char* (HARLUNE_CALL*)(const char* record, HarluneDC dc);

// argv: NAME RECORD_FILE [-o OUT] [--dpi N]. Prints the export's result text; on
// "-201" prints GetErrorMessage's message on standard error, writes no file and
// returns 1.
int runDrawCommand(const char* name, const char* defaultOutput, DrawExport draw, int argc, char** argv);

}  // namespace harlune_tool
