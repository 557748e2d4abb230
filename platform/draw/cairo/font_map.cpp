// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/font_map.h"

#include "platform/codepage.h"

#include <algorithm>

namespace platform {

FontMap FontMap::standard() {
    FontMap map;
    map.faces.emplace_back("\xBA\xDA\xCC\xE5", "Noto Sans CJK SC");   // 黑体
    map.faces.emplace_back("\xCB\xCE\xCC\xE5", "Noto Serif CJK SC");  // 宋体
    return map;
}

FontMap FontMap::withEntries(const std::vector<std::pair<std::string, std::string>>& utf8Entries) {
    FontMap map = standard();
    for (const auto& [utf8Face, family] : utf8Entries) {
        if (utf8Face.empty() || family.empty()) continue;
        std::string face = utf8ToGbk(utf8Face);
        auto known = std::find_if(map.faces.begin(), map.faces.end(), [&](const auto& f) { return f.first == face; });
        if (known != map.faces.end())
            known->second = family;
        else
            map.faces.emplace_back(std::move(face), family);
    }
    return map;
}

std::string FontMap::familyFor(const std::string& gbkFace) const {
    for (const auto& f : faces) {
        if (f.first == gbkFace) return f.second;
    }
    return gbkToUtf8(gbkFace);
}

bool FontMap::maps(const std::string& gbkFace) const {
    return std::any_of(faces.begin(), faces.end(), [&](const auto& f) { return f.first == gbkFace; });
}

}  // namespace platform
