// SPDX-License-Identifier: MIT
// The one-line JSON in which harlune's subcommands show a parsed FormRecord.
#pragma once

#include <string>

#include "forms/form_record.h"

namespace harlune_tool {

enum class ValueCoding {
    Utf8,    // each value converted from GBK to UTF-8
    RawHex,  // each value as the lowercase hexadecimal of its GBK bytes
};

// {"result": r, "fields": {"serialPrefix": "…", …}} with all 48 fields in declaration
// order; r is the parser's result. No line break at the end.
std::string recordJson(int result, const forms::FormRecord& record, ValueCoding coding);

}  // namespace harlune_tool
