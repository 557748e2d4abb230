// SPDX-License-Identifier: MIT
// The bar-space patterns of PDF417: 17 modules per codeword, first module in bit 16.
#pragma once

#include <cstdint>

namespace pdf417 {

// Indexed by row cluster (0, 1, 2 for the standard's clusters 0, 3 and 6), then value.
extern const uint32_t CODEWORD_PATTERNS[3][929];

constexpr uint32_t START_PATTERN = 0x1FEA8;  // 17 modules, 8-1-1-1-1-1-1-3
constexpr int START_WIDTH = 17;
constexpr uint32_t STOP_PATTERN = 0x3FA29;   // 18 modules, 7-1-1-3-1-1-1-2-1
constexpr int STOP_WIDTH = 18;
constexpr int CODEWORD_WIDTH = 17;

}  // namespace pdf417
