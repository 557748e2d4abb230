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

// The length of the well-formed UTF-8 sequence at the start of s, or 0 (overlong
// forms, surrogates and code points beyond U+10FFFF are not well formed).
size_t utf8SequenceLength(std::string_view s) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (s.size() < length || at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return length;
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
    while (!utf8.empty()) {
        const char ch = utf8.front();
        const auto byte = static_cast<unsigned char>(ch);
        const size_t length = utf8SequenceLength(utf8);
        if (length == 0) {
            out += "\\ufffd";  // a file name need not be UTF-8; the line must stay JSON
            utf8.remove_prefix(1);
            continue;
        }
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out.append(utf8.substr(0, length));
        }
        utf8.remove_prefix(length);
    }
    out += '"';
}

}  // namespace harlune_tool
