// SPDX-License-Identifier: MIT
// Files a scan intake must refuse, each with the words its message must hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scantest {

struct BadScan {
    const char* name;  // a file name for it
    std::vector<uint8_t> bytes;
    const char* message;
};

std::vector<BadScan> badScans();

// A PDF file of the given objects (numbered from 1, the first the catalogue), with a
// correct cross-reference table and the given extra trailer entries.
std::vector<uint8_t> pdfOf(const std::vector<std::string>& objects, const std::string& trailerExtra = "");

}  // namespace scantest
