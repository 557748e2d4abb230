// SPDX-License-Identifier: MIT
// The working state of one encodeSymbol call, shared by its steps.
#pragma once

#include "pdf417/symbol.h"

#include <cstddef>
#include <vector>

namespace pdf417 {

constexpr char SEG_TEXT = 'T';
constexpr char SEG_NUMERIC = 'N';
constexpr char SEG_BYTE = 'B';

// A stretch input[begin, end) to be compacted in one mode.
struct Segment {
    char segmentKind;
    int begin;
    int end;
    int length() const { return end - begin; }
};

// Out-of-range indexes read as "no segment", which keeps the merging rules free of
// edge tests. Growing may throw std::bad_alloc; encodeSymbol turns that into a status.
class SegmentList {
public:
    SegmentList() { items_.reserve(20); }
    void append(char kind, int begin, int end) { items_.push_back({kind, begin, end}); }
    int count() const { return static_cast<int>(items_.size()); }
    Segment* at(int i) { return i >= 0 && i < count() ? &items_[std::size_t(i)] : nullptr; }
    const Segment* at(int i) const { return i >= 0 && i < count() ? &items_[std::size_t(i)] : nullptr; }
    void removeAt(int i) {
        if (i >= 0 && i < count()) items_.erase(items_.begin() + i);
    }
    bool hasKind(int i, char kind) const { return at(i) && at(i)->segmentKind == kind; }
    int lengthAt(int i) const { return at(i) ? at(i)->length() : 0; }

private:
    std::vector<Segment> items_;
};

struct EncoderWork {
    int writeIndex = 1;  // next free element of codewordList; 0 is the length descriptor
    SymbolParams* params = nullptr;
};

}  // namespace pdf417
