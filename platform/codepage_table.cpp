// SPDX-License-Identifier: MIT
// The code page conversions of a build without iconv or Windows (WebAssembly): code
// page 936 from the generated table, UTF-8 by hand, replacing as the other builds do.
#include "platform/codepage.h"

#include "platform/gbk_table.h"

namespace platform {
namespace {

constexpr char16_t REPLACEMENT = u'\uFFFD';

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The bytes one malformed sequence takes: its lead byte and the continuation bytes
// that follow, up to the length the lead byte announces.
size_t malformedLength(std::string_view s, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t i = 1;
    while (i < n && at + i < s.size() && isContinuation(static_cast<unsigned char>(s[at + i]))) ++i;
    return i;
}

// The code point of the well-formed sequence at `at` and its length; 0 when it is not
// one (overlong, a surrogate, above U+10FFFF, cut short).
size_t decodeUtf8(std::string_view s, size_t at, char32_t& cp) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t n;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (at + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(s[at + i]);
        if (!isContinuation(b)) return 0;
        cp = cp << 6 | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string wideToAnsi(std::u16string_view text) { return gbkFromUtf16(text); }
std::u16string ansiToWide(std::string_view text) { return utf16FromGbk(text); }
std::string gbkToUtf8(std::string_view gbk) { return utf16ToUtf8(utf16FromGbk(gbk)); }
std::string utf8ToGbk(std::string_view utf8) { return gbkFromUtf16(utf8ToUtf16(utf8)); }

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        if (const size_t n = decodeUtf8(utf8, at, cp)) {
            if (cp >= 0x10000) {
                out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
                out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                out += char16_t(cp);
            }
            at += n;
        } else {
            out += REPLACEMENT;
            at += malformedLength(utf8, at);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + (char32_t(u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace platform
