// SPDX-License-Identifier: MIT
// How DrawText cuts a GBK text into lines, for backends that place the lines
// themselves. Widths come from the backend; this part only knows the rules.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// A line: bytes [begin, end) of the text, without its line break or the spaces at
// which it was wrapped.
struct TextLine {
    size_t begin;
    size_t end;
};

// Width of bytes [begin, end) drawn as one run, in device units.
using MeasureText = std::function<double(size_t begin, size_t end)>;

// The lines DrawText makes of text for the TEXT_* format bits and a rectangle of
// the given width:
// - single line: one line, line breaks included;
// - otherwise CR, LF and CR LF end lines; with word break a line also wraps before
//   a word that would pass the width, after spaces or next to a two-byte character;
//   a word wider than the whole line stays whole, unless the format is the edit
//   control's, which breaks it between characters.
std::vector<TextLine> layoutTextLines(std::string_view gbk, unsigned format, double width,
                                      const MeasureText& measure);

// Byte length of the GBK character at text[i]: 2 for a lead byte with a trail byte.
size_t gbkCharLength(std::string_view gbk, size_t i);

}  // namespace platform
