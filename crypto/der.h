// SPDX-License-Identifier: MIT
// A DER element tree over the bytes of a certificate.
#pragma once

#include <climits>
#include <deque>

namespace crypto {

// One DER element. `value` points into the parsed bytes (null when `length` is 0);
// the node lives no longer than those bytes and the DerTree that holds its children.
struct DerNode {
    unsigned char tag = 0;
    int length = 0;
    const unsigned char* value = nullptr;
    DerNode* firstChild = nullptr;
    DerNode* nextSibling = nullptr;
};

// Owns the nodes that parsing creates below a root.
class DerTree {
public:
    DerNode* newNode() { return &nodes_.emplace_back(); }

private:
    std::deque<DerNode> nodes_;
};

// A header cut short, a length of three or more length bytes, or content running
// past the end of the bytes; below every count of parseDerNode's overrun.
constexpr int DER_MALFORMED = INT_MIN;

// Parses the element at `bytes` with all nested elements; tags from 0x30 up are
// constructed. Never reads at or past `end`. `*consumed` gets the element's size.
// Returns 0 when each constructed element's children exactly fill its content, the
// (negative) remaining count of the first that was overrun, or DER_MALFORMED; a child
// that fails is not linked.
int parseDerNode(DerTree& tree, DerNode* node, const unsigned char* bytes,
                 const unsigned char* end, int* consumed);

}  // namespace crypto
