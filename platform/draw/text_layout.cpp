// SPDX-License-Identifier: MIT
#include "platform/draw/text_layout.h"

#include "platform/draw/device_context.h"

namespace platform {
namespace {

bool isSpace(char c) { return c == ' '; }

// Wraps one paragraph [begin, end) and appends its lines.
void wrapParagraph(std::string_view text, size_t begin, size_t end, bool breakWords, double width,
                   const MeasureText& measure, std::vector<TextLine>& lines) {
    // Character starts of the paragraph, and whether each character is two-byte.
    std::vector<size_t> starts;
    std::vector<bool> wide;
    for (size_t i = begin; i < end;) {
        size_t n = gbkCharLength(text, i);
        if (i + n > end) n = end - i;
        starts.push_back(i);
        wide.push_back(n == 2);
        i += n;
    }
    starts.push_back(end);
    const size_t count = starts.size() - 1;

    // A line may end before character k when spaces precede it or either side is
    // a two-byte character.
    auto canBreakBefore = [&](size_t k) {
        if (k == 0 || k >= count) return false;
        bool afterSpace = isSpace(text[starts[k - 1]]) && !isSpace(text[starts[k]]);
        return afterSpace || wide[k] || wide[k - 1];
    };
    auto trimmedEnd = [&](size_t first, size_t k) {
        while (k > first && isSpace(text[starts[k - 1]])) --k;
        return k;
    };

    size_t first = 0;
    for (;;) {
        // A run is no narrower than any of its beginnings: when the rest fits, it is
        // the last line, found with one measure instead of one per character.
        if (measure(starts[first], starts[trimmedEnd(first, count)]) <= width) {
            lines.push_back({starts[first], starts[trimmedEnd(first, count)]});
            return;
        }
        // Characters [first, k) fit: the longest beginning that does, with at least
        // one character, found by halving between one character and the whole rest.
        auto fits = [&](size_t j) { return measure(starts[first], starts[trimmedEnd(first, j)]) <= width; };
        size_t k = first + 1, tooLong = count;
        while (tooLong - k > 1) {
            const size_t middle = k + (tooLong - k) / 2;
            (fits(middle) ? k : tooLong) = middle;
        }
        size_t lastBreak = first;
        for (size_t b = k; b > first; --b) {
            if (canBreakBefore(b)) {
                lastBreak = b;
                break;
            }
        }
        size_t cut;
        if (lastBreak > first) {
            cut = lastBreak;
        } else if (breakWords) {
            cut = k;
        } else {
            cut = k;
            while (cut < count && !canBreakBefore(cut)) ++cut;
        }
        lines.push_back({starts[first], starts[trimmedEnd(first, cut)]});
        first = cut;
        while (first < count && isSpace(text[starts[first]])) ++first;
        if (first >= count) return;
    }
}

}  // namespace

size_t gbkCharLength(std::string_view gbk, size_t i) {
    unsigned char lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 >= gbk.size()) return 1;
    unsigned char trail = static_cast<unsigned char>(gbk[i + 1]);
    return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

std::vector<TextLine> layoutTextLines(std::string_view gbk, unsigned format, double width,
                                      const MeasureText& measure) {
    std::vector<TextLine> lines;
    if (format & TEXT_SINGLELINE) {
        lines.push_back({0, gbk.size()});
        return lines;
    }
    const bool wrap = (format & TEXT_WORDBREAK) != 0;
    const bool breakWords = (format & TEXT_EDITCONTROL) != 0;
    size_t begin = 0;
    for (size_t i = 0; i <= gbk.size();) {
        if (i == gbk.size() || gbk[i] == '\r' || gbk[i] == '\n') {
            if (wrap && i > begin)
                wrapParagraph(gbk, begin, i, breakWords, width, measure, lines);
            else
                lines.push_back({begin, i});
            if (i == gbk.size()) break;
            i += (gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') ? 2 : 1;
            begin = i;
            if (i == gbk.size()) break;  // a final line break adds no empty line
            continue;
        }
        i += gbkCharLength(gbk, i);
    }
    return lines;
}

}  // namespace platform
