// SPDX-License-Identifier: MIT
// Harlune's installation settings: the [harlune] section of an INI-style file named
// by HARLUNE_CONFIG, or found in the platform's default place.
//
//   [harlune]
//   desKeyText = 16 characters, the DES key of Encrypt and Decrypt (no built-in value)
//   cspProviderName = the signature provider (default "KTX USBKEY CSP V2.0")
//   fontMap.黑体 = the installed font family that draws the face "黑体" (Linux pages)
//
// The key text is a secret: it is never printed, logged or put into a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

constexpr const char* DEFAULT_CSP_PROVIDER_NAME = "KTX USBKEY CSP V2.0";

struct HarluneSettings {
    std::vector<std::string> searched;  // the files looked for, in order
    std::string file;                   // the one that was read; empty when none was
    std::string problem;                // why a file that is there could not be read
                                        // ("cannot read PATH: REASON"); empty when none
    std::string desKeyText;             // empty when not set
    std::string cspProviderName = DEFAULT_CSP_PROVIDER_NAME;
    std::vector<std::pair<std::string, std::string>> fontMap;  // face, family (UTF-8), in file order
};

// The settings, read from their file on the first call and kept from then on.
const HarluneSettings& harluneSettings();

// A key text Encrypt and Decrypt accept: 16 printable ASCII characters.
bool isValidDesKeyText(const std::string& text);

// The files to look for, first found wins: HARLUNE_CONFIG alone when it is set,
// else the platform's default places.
std::vector<std::string> settingsSearchPath();

// Reads the first of `candidates` that is there. One that is there but cannot be
// read (a folder, a FIFO, no permission, too large) ends the search with `problem`
// set: the settings meant are not silently replaced by another file's.
HarluneSettings readSettings(const std::vector<std::string>& candidates);

// Takes desKeyText, cspProviderName and the fontMap.FACE keys from the [harlune]
// section of `text`. Section and key names ignore case, except FACE, which is kept
// as written; the first occurrence of a key counts; lines starting with ';' or '#'
// are comments; an empty value leaves the setting unset.
void parseSettings(std::string_view text, HarluneSettings& settings);

// A settings file is no larger than this.
constexpr size_t MAX_SETTINGS_BYTES = 1 << 20;

enum class SettingsFileRead { Read, Missing, Unreadable };

// The platform's file reading (paths are UTF-8): Missing when there is no file at
// path; Unreadable, with `why`, for one that is no regular file or cannot be read.
SettingsFileRead readSettingsFile(const std::string& path, std::string& text, std::string& why);

}  // namespace platform
