// SPDX-License-Identifier: MIT
#include "forms/gbk_text.h"

#include <algorithm>

namespace forms {
namespace {

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

GbkText::Index GbkText::find(char c, Index from) const {
    const Index n = length();
    for (Index i = std::max<Index>(from, 0); i < n; ++i) {
        if (isLeadByte(static_cast<unsigned char>(bytes_[size_t(i)]))) {
            ++i;  // the pair is one character and c is a single byte
        } else if (bytes_[size_t(i)] == c) {
            return i;
        }
    }
    return -1;
}

GbkText GbkText::sub(Index first, Index count) const {
    const Index n = length();
    first = std::max<Index>(first, 0);
    count = std::max<Index>(count, 0);
    if (first >= n) return GbkText();
    count = std::min(count, n - first);
    return GbkText(view().substr(size_t(first), size_t(count)));
}

GbkText GbkText::sub(Index first) const {
    // Written as sub(first, length() - first) without its overflow for a very negative first.
    return sub(first, length() - std::max<Index>(first, 0));
}

GbkText GbkText::left(Index count) const { return sub(0, count); }

}  // namespace forms
