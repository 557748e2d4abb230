// SPDX-License-Identifier: MIT
// Which installed font family stands for a Windows face name.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct FontMap {
    std::vector<std::pair<std::string, std::string>> faces;  // GBK face name, family

    // "黑体" as Noto Sans CJK SC and "宋体" as Noto Serif CJK SC (Debian's fonts-noto-cjk).
    static FontMap standard();
    // The standard map with entries laid over it: UTF-8 face names and families, as
    // the settings' fontMap keys give them (fontMap.黑体 = WenQuanYi Zen Hei).
    static FontMap withEntries(const std::vector<std::pair<std::string, std::string>>& utf8Entries);

    // The family for a face; a face without an entry is taken as a family name.
    std::string familyFor(const std::string& gbkFace) const;
    // Whether the map has an entry for the face.
    bool maps(const std::string& gbkFace) const;
};

}  // namespace platform
