// SPDX-License-Identifier: MIT
// Where the settings live on Linux and other POSIX systems.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/settings/settings.h"

namespace platform {

std::vector<std::string> settingsSearchPath() {
    const char* explicitFile = std::getenv("HARLUNE_CONFIG");
    if (explicitFile && *explicitFile) return {explicitFile};

    std::vector<std::string> paths;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome && *configHome == '/')
        paths.push_back(std::string(configHome) + "/harlune/harlune.conf");
    else if (home && *home)
        paths.push_back(std::string(home) + "/.config/harlune/harlune.conf");
    paths.push_back("/etc/harlune/harlune.conf");
    return paths;
}

bool readSettingsFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace platform
