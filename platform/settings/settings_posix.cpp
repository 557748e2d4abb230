// SPDX-License-Identifier: MIT
// Where the settings live on Linux and other POSIX systems.
#include <cstdlib>

#include "platform/files/whole_file.h"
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

SettingsFileRead readSettingsFile(const std::string& path, std::string& text, std::string& why) {
    switch (readWholeFile(path, MAX_SETTINGS_BYTES, FileKinds::RegularOnly, text, why)) {
    case FileRead::Read: return SettingsFileRead::Read;
    case FileRead::Missing: return SettingsFileRead::Missing;
    case FileRead::Failed: break;
    }
    return SettingsFileRead::Unreadable;
}

}  // namespace platform
