// SPDX-License-Identifier: MIT
// parseDerNode and the serial extraction on any bytes: no read past the end, a
// consistent tree, a serial no longer than its buffer.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "crypto/certificate.h"
#include "crypto/der.h"

namespace {

void checkTree(const crypto::DerNode* node, const unsigned char* begin, const unsigned char* end, int depth) {
    for (; node; node = node->nextSibling) {
        if (node->length < 0 || (node->length > 0) != (node->value != nullptr)) std::abort();
        if (node->value && (node->value < begin || node->value + node->length > end)) std::abort();
        if (node->tag < 0x30 && node->firstChild) std::abort();
        checkTree(node->firstChild, begin, end, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::vector<unsigned char> bytes(data, data + size);  // exactly sized
    const unsigned char* begin = bytes.data();
    const unsigned char* end = begin + bytes.size();

    crypto::DerTree tree;
    crypto::DerNode root;
    int consumed = 0;
    int result = crypto::parseDerNode(tree, &root, begin, end, &consumed);
    if (result > 0 || consumed < 0 || consumed > int(size)) std::abort();
    if (result != crypto::DER_MALFORMED) checkTree(&root, begin, end, 0);

    unsigned char serial[crypto::SERIAL_CAPACITY];
    int n = crypto::extractCertificateSerial(begin, int(size), serial);
    if (n > crypto::SERIAL_CAPACITY) std::abort();
    return 0;
}
