// SPDX-License-Identifier: MIT
#include "forms/form_tables.h"

#include "forms/record_parser.h"

#include <cstring>
#include <vector>

namespace forms {

const char RESULT_OK[] = "0";
const char RESULT_BARCODE_FAILED[] = "-201";
const char MESSAGE_BARCODE_FAILED[] =
    "\xCA\xFD\xBE\xDD\xCC\xAB\xB3\xA4\xA3\xAC\xD7\xE9\xD6\xAF\xB6\xFE\xCE\xAC\xC2\xEB\xCA\xA7\xB0\xDC";

const char* drawPersonTable(const char* record, platform::DeviceContext& dc, FormRecord& into) {
    if (!record) return RESULT_BARCODE_FAILED;
    try {
        const size_t n = std::strlen(record);
        // A spare zero behind the terminator: a cut at n + 1 keeps the copy whole.
        std::vector<char> copy(n + 2, '\0');
        std::memcpy(copy.data(), record, n);
        int cut = parseRecord(copy.data(), into);
        if (cut <= 0) cut = int(n + 1);
        copy[size_t(cut)] = '\0';
        return into.drawPersonForm(copy.data(), dc) == 0 ? RESULT_OK : RESULT_BARCODE_FAILED;
    } catch (...) {
        return RESULT_BARCODE_FAILED;
    }
}

const char* drawGroupTable(const char* record, platform::DeviceContext& dc, FormRecord& into) {
    if (!record) return RESULT_BARCODE_FAILED;
    try {
        const size_t n = std::strlen(record);
        std::vector<char> copy(n + 1, '\0');
        std::memcpy(copy.data(), record, n);
        parseRecord(copy.data(), into);
        return into.drawGroupForm(copy.data(), dc) == 0 ? RESULT_OK : RESULT_BARCODE_FAILED;
    } catch (...) {
        return RESULT_BARCODE_FAILED;
    }
}

const char* drawPersonTable(const char* record, platform::DeviceContext& dc) {
    try {
        std::lock_guard<std::mutex> hold(libraryRecordLock());
        return drawPersonTable(record, dc, theFormRecord());
    } catch (...) {
        return RESULT_BARCODE_FAILED;
    }
}

const char* drawGroupTable(const char* record, platform::DeviceContext& dc) {
    try {
        std::lock_guard<std::mutex> hold(libraryRecordLock());
        return drawGroupTable(record, dc, theFormRecord());
    } catch (...) {
        return RESULT_BARCODE_FAILED;
    }
}

const char* errorMessage(const char* code) {
    if (!code) return RESULT_OK;
    const char* p = code;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Held once far beyond 201, so that no run of digits overflows it.
        if (value < 1000000000000LL) value = value * 10 + (*p - '0');
    }
    if (negative) value = -value;
    return value == -201 ? MESSAGE_BARCODE_FAILED : RESULT_OK;
}

}  // namespace forms
