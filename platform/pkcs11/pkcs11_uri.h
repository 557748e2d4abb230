// SPDX-License-Identifier: MIT
// PKCS#11 URIs (RFC 7512) as far as the signer uses them:
//   pkcs11:token=..;object=..;id=..?module-path=..&pin-source=..
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Pkcs11Uri {
    // Path attributes, percent-decoded; absent ones match anything.
    std::optional<std::string> token, manufacturer, serial, model, object, id;
    std::optional<unsigned long> slotId;
    // Query attributes.
    std::string modulePath;
    std::string pinSource;
};

// Null for a text that is no pkcs11: URI, that has an attribute this signer cannot
// honour, or that carries the PIN itself (pin-value): the PIN belongs in a file named
// by pin-source, never in the settings.
std::optional<Pkcs11Uri> parsePkcs11Uri(const std::string& text);

// The file named by a pin-source value ("file:/path", "file:///path" or "/path").
std::optional<std::string> pinSourceFile(const std::string& pinSource);

}  // namespace platform
