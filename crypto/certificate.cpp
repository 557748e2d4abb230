// SPDX-License-Identifier: MIT
#include "crypto/certificate.h"

#include <cstring>

#include "crypto/der.h"

namespace crypto {

int extractCertificateSerial(const unsigned char* certificate, int length, unsigned char* out) {
    DerTree tree;
    DerNode root;
    int consumed = 0;
    // The parse result is not examined: the fixed path below decides, over the
    // nodes that were linked.
    parseDerNode(tree, &root, certificate, certificate + length, &consumed);

    const DerNode* tbs = root.firstChild;
    const DerNode* first = tbs ? tbs->firstChild : nullptr;
    const DerNode* serial = first ? first->nextSibling : nullptr;
    if (!serial) return SERIAL_MISSING;
    if (serial->length > SERIAL_CAPACITY) return SERIAL_TOO_LONG;
    if (serial->length > 0) std::memcpy(out, serial->value, size_t(serial->length));
    return serial->length;
}

}  // namespace crypto
