// SPDX-License-Identifier: MIT
// A growable text of GBK (code page 936) bytes with the find, sub and left operations
// whose exact rules decide what the record parser makes of malformed records.
// Positions and lengths count bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace forms {

class GbkText {
public:
    using Index = std::ptrdiff_t;

    GbkText() = default;
    explicit GbkText(std::string_view bytes) : bytes_(bytes) {}

    Index length() const { return Index(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }
    const char* c_str() const { return bytes_.c_str(); }
    std::string_view view() const { return bytes_; }
    const std::string& str() const { return bytes_; }

    // The index of the first byte c at index `from` or later, or -1 when there is none
    // or `from` >= length(). The search begins a character at `from` and steps over
    // two-byte characters (lead byte 0x81 to 0xFE) as wholes, so their second byte is
    // never taken for c. c is a single-byte character. A negative `from` counts as 0.
    Index find(char c, Index from) const;

    // The `count` bytes from index `first`: a negative first counts as 0, a negative
    // count as 0, count is shortened to end at the end of the text, and a first beyond
    // the end gives the empty text. sub(first) runs to the end.
    GbkText sub(Index first, Index count) const;
    GbkText sub(Index first) const;

    // The first `count` bytes; a negative count gives the empty text.
    GbkText left(Index count) const;

    GbkText& operator+=(std::string_view more) {
        bytes_ += more;
        return *this;
    }
    GbkText& operator+=(const GbkText& more) { return *this += more.view(); }

    friend bool operator==(const GbkText& a, std::string_view b) { return a.bytes_ == b; }
    friend bool operator!=(const GbkText& a, std::string_view b) { return a.bytes_ != b; }

private:
    std::string bytes_;
};

}  // namespace forms
