// SPDX-License-Identifier: MIT
#include "platform/settings/settings.h"

#include <algorithm>

namespace platform {
namespace {

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\f\v";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

constexpr std::string_view FONT_MAP_PREFIX = "fontMap.";

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool isValidDesKeyText(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

void parseSettings(std::string_view text, HarluneSettings& settings) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool inSection = false, keySeen = false, providerSeen = false;
    std::vector<std::string> fontFacesSeen;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            inSection = close != std::string_view::npos && sameName(trim(line.substr(1, close - 1)), "harlune");
            continue;
        }
        size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        if (sameName(key, "desKeyText") && !keySeen) {
            keySeen = true;
            settings.desKeyText = std::string(value);
        } else if (sameName(key, "cspProviderName") && !providerSeen) {
            providerSeen = true;
            if (!value.empty()) settings.cspProviderName = std::string(value);
        } else if (key.size() > FONT_MAP_PREFIX.size() &&
                   sameName(key.substr(0, FONT_MAP_PREFIX.size()), FONT_MAP_PREFIX)) {
            std::string face(trim(key.substr(FONT_MAP_PREFIX.size())));
            bool seen = std::any_of(fontFacesSeen.begin(), fontFacesSeen.end(),
                                    [&](const std::string& f) { return f == face; });
            if (seen || face.empty()) continue;
            fontFacesSeen.push_back(face);
            if (!value.empty()) settings.fontMap.emplace_back(std::move(face), std::string(value));
        }
    }
}

HarluneSettings readSettings(const std::vector<std::string>& candidates) {
    HarluneSettings settings;
    settings.searched = candidates;
    for (const std::string& path : candidates) {
        std::string text, why;
        const SettingsFileRead read = readSettingsFile(path, text, why);
        if (read == SettingsFileRead::Missing) continue;
        if (read == SettingsFileRead::Unreadable) {
            settings.problem = "cannot read " + path + ": " + why;
            break;
        }
        settings.file = path;
        parseSettings(text, settings);
        break;
    }
    return settings;
}

const HarluneSettings& harluneSettings() {
    static const HarluneSettings settings = readSettings(settingsSearchPath());
    return settings;
}

}  // namespace platform
