// SPDX-License-Identifier: MIT
#include "crypto/der.h"

namespace crypto {

int parseDerNode(DerTree& tree, DerNode* node, const unsigned char* bytes,
                 const unsigned char* end, int* consumed) {
    *consumed = 0;
    const long available = long(end - bytes);
    if (available < 2) return DER_MALFORMED;
    int header = 2;
    int length = bytes[1];
    // 0x80 is a length of 128 here, not the indefinite form.
    if (length > 0x80) {
        const int lengthBytes = length - 0x80;
        if (lengthBytes > 2 || available < 2 + lengthBytes) return DER_MALFORMED;
        length = lengthBytes == 1 ? bytes[2] : bytes[2] << 8 | bytes[3];
        header += lengthBytes;
    }
    if (length > available - header) return DER_MALFORMED;

    node->tag = bytes[0];
    node->length = length;
    node->value = length > 0 ? bytes + header : nullptr;
    node->firstChild = nullptr;
    node->nextSibling = nullptr;
    *consumed = header + length;
    if (node->tag < 0x30) return 0;

    int remaining = length;
    const unsigned char* next = bytes + header;
    DerNode* last = nullptr;
    while (remaining > 0) {
        DerNode* child = tree.newNode();
        int size = 0;
        int result = parseDerNode(tree, child, next, end, &size);
        if (result != 0) return result;
        (last ? last->nextSibling : node->firstChild) = child;
        last = child;
        next += size;
        remaining -= size;
    }
    return remaining;
}

}  // namespace crypto
