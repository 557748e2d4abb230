// SPDX-License-Identifier: MIT
#include "platform/pkcs11/pkcs11_uri.h"

#include <cstdlib>

namespace platform {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size()) return std::nullopt;
        int high = hexValue(s[i + 1]), low = hexValue(s[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += char(high << 4 | low);
        i += 2;
    }
    return out;
}

// Calls `take(name, value)` for each name=value of `list`, split at `separator`.
template <typename Take>
bool forEachAttribute(const std::string& list, char separator, Take take) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(separator, start);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        size_t equals = item.find('=');
        if (equals == std::string::npos) return false;
        std::optional<std::string> value = percentDecode(item.substr(equals + 1));
        if (!value || !take(item.substr(0, equals), *value)) return false;
    }
    return true;
}

}  // namespace

std::optional<Pkcs11Uri> parsePkcs11Uri(const std::string& text) {
    const std::string scheme = "pkcs11:";
    if (text.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
    std::string rest = text.substr(scheme.size());
    size_t question = rest.find('?');
    std::string path = rest.substr(0, question);
    std::string query = question == std::string::npos ? std::string() : rest.substr(question + 1);

    Pkcs11Uri uri;
    bool pathOk = forEachAttribute(path, ';', [&](const std::string& name, const std::string& value) {
        if (name == "token") uri.token = value;
        else if (name == "manufacturer") uri.manufacturer = value;
        else if (name == "serial") uri.serial = value;
        else if (name == "model") uri.model = value;
        else if (name == "object") uri.object = value;
        else if (name == "id") uri.id = value;
        else if (name == "type") return value == "private";
        else if (name == "slot-id") {
            char* end = nullptr;
            unsigned long n = std::strtoul(value.c_str(), &end, 10);
            if (value.empty() || *end) return false;
            uri.slotId = n;
        } else {
            // Vendor attributes may be ignored; any other would narrow the match in a
            // way this signer does not check.
            return name.compare(0, 2, "x-") == 0;
        }
        return true;
    });
    bool queryOk = forEachAttribute(query, '&', [&](const std::string& name, const std::string& value) {
        if (name == "module-path") uri.modulePath = value;
        else if (name == "pin-source") uri.pinSource = value;
        else if (name == "pin-value") return false;
        return true;
    });
    if (!pathOk || !queryOk) return std::nullopt;
    return uri;
}

std::optional<std::string> pinSourceFile(const std::string& pinSource) {
    std::string path = pinSource;
    if (path.compare(0, 7, "file://") == 0) {
        path = path.substr(7);
        if (path.compare(0, 9, "localhost") == 0) path = path.substr(9);
    } else if (path.compare(0, 5, "file:") == 0) {
        path = path.substr(5);
    }
    if (path.empty() || path[0] != '/') return std::nullopt;
    return path;
}

}  // namespace platform
