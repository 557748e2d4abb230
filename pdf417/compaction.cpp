// SPDX-License-Identifier: MIT
#include "pdf417/compaction.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pdf417 {
namespace {

constexpr int MIN_NUMERIC_RUN = 13;    // shorter digit runs stay in text
constexpr int MIN_LONE_NUMERIC = 8;    // an all-digit input of this length goes numeric
constexpr int LONG_TEXT = 5;           // text segments that absorb neighbours
constexpr int NUMERIC_GROUP = 44;
constexpr int MAX_WRITE_INDEX = SYM_MAX_DATA_CODEWORDS;

// Text compaction sub-modes, as bits so that a byte can belong to several.
enum SubMode : uint8_t { ALPHA = 1, LOWER = 2, MIXED = 4, PUNCT = 8 };

// Sub-mode control values.
constexpr int SPACE = 26;
constexpr int LATCH_PUNCT_FROM_MIXED = 25;
constexpr int LATCH_LOWER = 27;      // in lower case: shift to alpha
constexpr int LATCH_MIXED = 28;      // in mixed: latch to alpha
constexpr int SHIFT_PUNCT = 29;      // in punctuation: latch to alpha

constexpr char MIXED_CHARS[] = "0123456789&\r\t,:#-.$/+%*=^";
constexpr char PUNCT_CHARS[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

struct CharClass {
    uint8_t modes = 0;  // SubMode bits; 0: sent by byte shift
    uint8_t value = 0;  // the value in each sub-mode it belongs to
};

struct CharTable {
    CharClass entries[256];
    constexpr CharTable() : entries() {
        for (int c = 'A'; c <= 'Z'; ++c) entries[c] = {ALPHA, uint8_t(c - 'A')};
        for (int c = 'a'; c <= 'z'; ++c) entries[c] = {LOWER, uint8_t(c - 'a')};
        for (int v = 0; MIXED_CHARS[v]; ++v) {
            CharClass& e = entries[uint8_t(MIXED_CHARS[v])];
            e = {uint8_t(e.modes | MIXED), uint8_t(v)};
        }
        for (int v = 0; PUNCT_CHARS[v]; ++v) {
            CharClass& e = entries[uint8_t(PUNCT_CHARS[v])];
            e = {uint8_t(e.modes | PUNCT), uint8_t(v)};
        }
        entries[uint8_t(' ')] = {ALPHA | LOWER | MIXED, SPACE};
    }
};

constexpr CharTable CHARS;

bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool isTextByte(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || b == '\t' || b == '\n' || b == '\r'; }

// -------------------------------------------------------------------- splitting

void appendRuns(const uint8_t* input, int begin, int end, SegmentList& segments) {
    while (begin < end) {
        const bool text = isTextByte(input[begin]);
        int i = begin + 1;
        while (i < end && isTextByte(input[i]) == text) ++i;
        segments.append(text ? SEG_TEXT : SEG_BYTE, begin, i);
        begin = i;
    }
}

// Pass 1: a lone non-text byte between two texts joins them.
bool joinTextAcrossByte(SegmentList& s) {
    for (int i = 0; i < s.count(); ++i) {
        if (s.hasKind(i, SEG_BYTE) && s.lengthAt(i) == 1 && s.hasKind(i - 1, SEG_TEXT) &&
            s.hasKind(i + 1, SEG_TEXT) && s.lengthAt(i - 1) + s.lengthAt(i + 1) >= 3) {
            s.at(i - 1)->end = s.at(i + 1)->end;
            s.removeAt(i + 1);
            s.removeAt(i);
            return true;
        }
    }
    return false;
}

// Passes 2 and 3: a segment of `kind` that qualifies takes in its left, then its
// right neighbour when `absorbs` says so.
template <typename Qualifies, typename Absorbs>
bool absorbNeighbours(SegmentList& s, char kind, Qualifies qualifies, Absorbs absorbs) {
    for (int i = 0; i < s.count(); ++i) {
        if (!s.hasKind(i, kind) || !qualifies(s.lengthAt(i))) continue;
        bool merged = false;
        if (absorbs(s, i - 1)) {
            s.at(i)->begin = s.at(i - 1)->begin;
            s.removeAt(i - 1);
            --i;
            merged = true;
        }
        if (absorbs(s, i + 1)) {
            s.at(i)->end = s.at(i + 1)->end;
            s.removeAt(i + 1);
            merged = true;
        }
        if (merged) return true;
    }
    return false;
}

// ------------------------------------------------------------------- compaction

bool failCapacity(EncoderWork& work, int codewords) {
    if (work.writeIndex + codewords <= MAX_WRITE_INDEX) return false;
    work.params->status = SYM_TOO_MUCH_DATA;
    return true;
}

void put(EncoderWork& work, int codeword) { work.params->codewordList[work.writeIndex++] = codeword; }

void compactBytes(EncoderWork& work, int begin, int length) {
    if (failCapacity(work, 5 * (length / 6) + length % 6)) return;
    const uint8_t* p = work.params->input + begin;
    const uint8_t* groupsEnd = p + length / 6 * 6;
    for (; p < groupsEnd; p += 6) {
        uint64_t v = 0;
        for (int i = 0; i < 6; ++i) v = v << 8 | p[i];
        int32_t* out = work.params->codewordList + work.writeIndex;
        for (int i = 4; i >= 0; --i) {
            out[i] = int32_t(v % 900);
            v /= 900;
        }
        work.writeIndex += 5;
    }
    for (; p < work.params->input + begin + length; ++p) put(work, *p);
}

void compactNumeric(EncoderWork& work, int begin, int length) {
    const int rest = length % NUMERIC_GROUP;
    if (failCapacity(work, 15 * (length / NUMERIC_GROUP) + (rest > 0 ? rest / 3 + 1 : 0))) return;
    const uint8_t* digits = work.params->input + begin;
    for (int g = 0; g < length; g += NUMERIC_GROUP) {
        const int n = length - g < NUMERIC_GROUP ? length - g : NUMERIC_GROUP;
        const int count = n / 3 + 1;
        // The number "1" followed by the group's digits, in base 900.
        int32_t* out = work.params->codewordList + work.writeIndex;
        for (int i = 0; i < count - 1; ++i) out[i] = 0;
        out[count - 1] = 1;
        for (int d = 0; d < n; ++d) {
            for (int i = 0; i < count; ++i) out[i] *= 10;
            out[count - 1] += digits[g + d] - '0';
            for (int i = count - 1; i > 0; --i) {
                out[i - 1] += out[i] / 900;
                out[i] %= 900;
            }
        }
        work.writeIndex += count;
    }
}

// Pairs sub-mode values into codewords as they come; a byte shift passes its two
// codewords straight through. Stops collecting once the segment cannot fit.
class TextCodewords {
public:
    explicit TextCodewords(int room) : room_(room) {}
    bool odd() const { return pending_ >= 0; }
    void value(int v) {
        if (pending_ < 0) {
            pending_ = v;
        } else {
            emit(30 * pending_ + v);
            pending_ = -1;
        }
    }
    void byteShift(uint8_t byte) {
        emit(CW_BYTE_SHIFT);
        emit(byte);
    }
    bool overflow() const { return count_ > room_; }
    int count() const { return count_; }
    const int32_t* data() const { return out_; }

private:
    void emit(int codeword) {
        if (count_ < room_ + 2) out_[count_] = codeword;
        ++count_;
    }
    int room_;
    int pending_ = -1;
    int count_ = 0;
    int32_t out_[SYM_MAX_CODEWORDS + 2];
};

struct Classified {
    uint8_t modes;
    uint8_t value;
    bool byteShift;
};

// A position at or past the segment's end belongs nowhere and blocks the look-ahead.
Classified classifyChar(const uint8_t* input, int i, int end) {
    if (i >= end) return {0, 0, false};
    const CharClass c = CHARS.entries[input[i]];
    return {c.modes, c.modes ? c.value : input[i], c.modes == 0};
}

void compactText(EncoderWork& work, int begin, int length) {
    const uint8_t* input = work.params->input;
    const int end = begin + length;
    auto nextTwoIn = [&](int i, uint8_t mode) {
        return (classifyChar(input, i + 1, end).modes & mode) && (classifyChar(input, i + 2, end).modes & mode);
    };
    TextCodewords cw(MAX_WRITE_INDEX - work.writeIndex);
    uint8_t mode = ALPHA;
    for (int i = begin; i < end && !cw.overflow();) {
        const Classified c = classifyChar(input, i, end);
        if (c.modes & mode) {
            cw.value(c.value);
        } else if (c.byteShift) {
            if (cw.odd()) {
                cw.value(SHIFT_PUNCT);
                if (mode == PUNCT) mode = ALPHA;
            }
            cw.byteShift(c.value);
        } else if (mode == PUNCT) {
            cw.value(SHIFT_PUNCT);  // latch back to alpha, then look at the byte again
            mode = ALPHA;
            continue;
        } else if (mode == ALPHA || mode == LOWER) {
            if (mode == LOWER && (c.modes & ALPHA)) {
                if (nextTwoIn(i, ALPHA)) {
                    cw.value(LATCH_MIXED);
                    cw.value(LATCH_MIXED);
                    mode = ALPHA;
                } else {
                    cw.value(LATCH_LOWER);  // shift to alpha for one character
                }
            } else if (c.modes & LOWER) {
                cw.value(LATCH_LOWER);
                mode = LOWER;
            } else if (c.modes & MIXED) {
                cw.value(LATCH_MIXED);
                mode = MIXED;
            } else if (nextTwoIn(i, PUNCT)) {
                cw.value(LATCH_MIXED);
                cw.value(LATCH_PUNCT_FROM_MIXED);
                mode = PUNCT;
            } else {
                cw.value(SHIFT_PUNCT);
            }
            cw.value(c.value);
        } else {  // MIXED
            if (c.modes & LOWER) {
                cw.value(LATCH_LOWER);
                mode = LOWER;
            } else if (c.modes & ALPHA) {
                cw.value(LATCH_MIXED);
                mode = ALPHA;
            } else if (nextTwoIn(i, PUNCT)) {
                cw.value(LATCH_PUNCT_FROM_MIXED);
                mode = PUNCT;
            } else {
                cw.value(SHIFT_PUNCT);
            }
            cw.value(c.value);
        }
        ++i;
    }
    if (cw.odd()) cw.value(SHIFT_PUNCT);
    if (failCapacity(work, cw.count())) return;
    std::memcpy(work.params->codewordList + work.writeIndex, cw.data(), sizeof(int32_t) * std::size_t(cw.count()));
    work.writeIndex += cw.count();
}

}  // namespace

void splitSegments(const EncoderWork& work, SegmentList& segments) {
    const uint8_t* input = work.params->input;
    const int length = work.params->inputLength;
    int stretch = 0;
    for (int i = 0; i < length;) {
        if (!isDigit(input[i])) {
            ++i;
            continue;
        }
        int run = i + 1;
        while (run < length && isDigit(input[run])) ++run;
        if (run - i >= MIN_NUMERIC_RUN) {
            appendRuns(input, stretch, i, segments);
            segments.append(SEG_NUMERIC, i, run);
            stretch = run;
        }
        i = run;
    }
    appendRuns(input, stretch, length, segments);

    while (joinTextAcrossByte(segments)) {
    }
    while (absorbNeighbours(
        segments, SEG_TEXT, [](int length) { return length >= LONG_TEXT; },
        [](const SegmentList& s, int i) {
            return s.hasKind(i, SEG_TEXT) || (s.hasKind(i, SEG_BYTE) && s.lengthAt(i) == 1);
        })) {
    }
    while (absorbNeighbours(
        segments, SEG_BYTE, [](int) { return true; },
        [](const SegmentList& s, int i) {
            return s.hasKind(i, SEG_BYTE) || (s.hasKind(i, SEG_TEXT) && s.lengthAt(i) < LONG_TEXT);
        })) {
    }

    if (segments.count() == 1) {
        Segment& only = *segments.at(0);
        bool digits = only.segmentKind == SEG_TEXT && only.length() >= MIN_LONE_NUMERIC;
        for (int i = only.begin; digits && i < only.end; ++i) digits = isDigit(input[i]);
        if (digits) only.segmentKind = SEG_NUMERIC;
    }
}

void compactSegments(EncoderWork& work, const SegmentList& segments) {
    for (int i = 0; i < segments.count() && work.params->status == SYM_OK; ++i) {
        const Segment& s = *segments.at(i);
        switch (s.segmentKind) {
        case SEG_BYTE:
            put(work, s.length() % 6 == 0 ? CW_BYTE_LATCH_6 : CW_BYTE_LATCH);
            compactBytes(work, s.begin, s.length());
            break;
        case SEG_NUMERIC:
            put(work, CW_NUMERIC_LATCH);
            compactNumeric(work, s.begin, s.length());
            break;
        default:
            // A symbol starts in text compaction: the first segment needs no latch.
            if (i > 0) put(work, CW_TEXT_LATCH);
            compactText(work, s.begin, s.length());
            break;
        }
    }
}

void traceSegments(const EncoderWork& work, const SegmentList& segments, std::FILE* out) {
    if (!out) return;
    for (int i = 0; i < segments.count(); ++i) {
        const Segment& s = *segments.at(i);
        // Written as bytes, so that a zero byte does not cut the line short.
        std::fputc(s.segmentKind, out);
        std::fwrite(work.params->input + s.begin, 1, std::size_t(s.length()), out);
        std::fputc('\n', out);
    }
}

std::FILE* traceStream() {
    static std::FILE* const stream = [] {
        const char* v = std::getenv("HT_PDF417_TRACE");
        return v && *v && std::strcmp(v, "0") != 0 ? stderr : nullptr;
    }();
    return stream;
}

}  // namespace pdf417
