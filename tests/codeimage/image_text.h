// SPDX-License-Identifier: MIT
// Reading the component's answers back in tests: image texts to BMP files, and the
// little-endian fields of a file.
#pragma once

#include "codeimage/base64.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace testsupport {

// The bytes of a padded base64 text (the pad characters' zero bytes dropped).
inline std::vector<uint8_t> decodeImageText(std::string_view text) {
    std::vector<uint8_t> bytes(text.size() + 1);
    int length = codeimage::decodeBase64Groups(bytes.data(), text.data(), int(text.size()));
    size_t pads = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : !text.empty() && text.back() == '=' ? 1 : 0;
    bytes.resize(length > 0 ? size_t(length) - pads : 0);
    return bytes;
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

inline uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace testsupport
