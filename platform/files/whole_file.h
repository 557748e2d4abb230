// SPDX-License-Identifier: MIT
// A file written under a temporary name in its own folder, flushed to the disk and
// renamed over the path: readers see the old file or the whole new one, never a part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// False, leaving nothing behind, when the file cannot be written.
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace platform
