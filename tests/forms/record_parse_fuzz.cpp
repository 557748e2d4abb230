// SPDX-License-Identifier: MIT
// libFuzzer target of parseRecord. Every input must end quickly (the country-list scan
// included), and parsing a record twice must give the same fields as parsing it once.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "forms/record_parser.h"
#include "tests/forms/record_test_support.h"

namespace {

std::vector<std::string> snapshot(const forms::FormRecord& r) {
    std::vector<std::string> values;
    for (const auto& f : forms::formRecordFields) values.push_back((r.*f.text).str());
    return values;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text;
    if (data[0] & 1) {
        text = input;
    } else {
        // Random bytes seldom decode to fields: take "type\0fields\0rest" and code the
        // fields here, so that the kinds, fields and country lists are reached.
        const size_t first = input.find('\0');
        const size_t second = first == std::string::npos ? first : input.find('\0', first + 1);
        const std::string typeCode = input.substr(0, first);
        const std::string fields = first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
        const std::string rest = second == std::string::npos ? "" : input.substr(second + 1);
        text = typeCode + "|" + recordtest::base64(fields, data[0] >> 4) + "|" + rest;
    }

    forms::FormRecord record;
    const int result = forms::parseRecord(text.c_str(), record);
    const size_t length = std::strlen(text.c_str());
    check(result == 0 || (result > 0 && size_t(result) < length && text[size_t(result)] == '$'));
    if (!std::memchr(text.c_str(), '$', length)) {
        check(record.photoData.empty() && record.signatureData.empty() && record.idCardCopyData.empty());
    }
    const std::vector<std::string> once = snapshot(record);
    check(forms::parseRecord(text.c_str(), record) == result);
    check(snapshot(record) == once);
    return 0;
}
