// SPDX-License-Identifier: MIT
#include "tools/harlune/record_json.h"

#include <cstdio>

#include "platform/codepage.h"

namespace harlune_tool {
namespace {

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

}  // namespace

std::string recordJson(int result, const forms::FormRecord& record, ValueCoding coding) {
    return "{\"result\": " + std::to_string(result) + ", \"fields\": " + fieldsJson(record, coding) + "}";
}

std::string fieldsJson(const forms::FormRecord& record, ValueCoding coding) {
    std::string out = "{";
    bool first = true;
    for (const forms::FormRecordField& field : forms::formRecordFields) {
        if (!first) out += ", ";
        first = false;
        appendQuoted(out, field.name);
        out += ": ";
        const std::string_view value = (record.*field.text).view();
        appendQuoted(out, coding == ValueCoding::RawHex ? hex(value) : platform::gbkToUtf8(value));
    }
    out += "}";
    return out;
}

void appendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    for (char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace harlune_tool
