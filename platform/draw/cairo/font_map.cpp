// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/font_map.h"

#include "platform/codepage.h"

#include <string_view>

namespace platform {

FontMap FontMap::standard() {
    FontMap map;
    map.faces.emplace_back("\xBA\xDA\xCC\xE5", "Noto Sans CJK SC");   // 黑体
    map.faces.emplace_back("\xCB\xCE\xCC\xE5", "Noto Serif CJK SC");  // 宋体
    return map;
}

FontMap FontMap::withSetting(const char* setting) {
    FontMap map = standard();
    std::string_view rest = setting ? setting : "";
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos || eq == 0 || eq + 1 == entry.size()) continue;
        std::string face = utf8ToGbk(entry.substr(0, eq));
        std::string family(entry.substr(eq + 1));
        bool replaced = false;
        for (auto& f : map.faces) {
            if (f.first == face) {
                f.second = family;
                replaced = true;
            }
        }
        if (!replaced) map.faces.emplace_back(face, family);
    }
    return map;
}

std::string FontMap::familyFor(const std::string& gbkFace) const {
    for (const auto& f : faces) {
        if (f.first == gbkFace) return f.second;
    }
    return gbkToUtf8(gbkFace);
}

}  // namespace platform
