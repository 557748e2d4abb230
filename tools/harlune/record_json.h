// SPDX-License-Identifier: MIT
// The one-line JSON in which harlune's subcommands show a parsed FormRecord.
#pragma once

#include <string>
#include <string_view>

#include "forms/form_record.h"

namespace harlune_tool {

enum class ValueCoding {
    Utf8,    // each value converted from GBK to UTF-8
    RawHex,  // each value as the lowercase hexadecimal of its GBK bytes
};

// {"result": r, "fields": {"serialPrefix": "…", …}} with all 48 fields in declaration
// order; r is the parser's result. No line break at the end.
std::string recordJson(int result, const forms::FormRecord& record, ValueCoding coding);

// The "fields" object of recordJson alone: {"serialPrefix": "…", …}.
std::string fieldsJson(const forms::FormRecord& record, ValueCoding coding);

// A JSON string of UTF-8 text, quoted and escaped; each byte that is no part of a
// well-formed UTF-8 character becomes U+FFFD.
void appendQuoted(std::string& out, std::string_view utf8);

}  // namespace harlune_tool
