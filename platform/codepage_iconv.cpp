// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include "platform/cp936_windows.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {
namespace {

// How many source bytes one unconvertible character takes.
using SkipFn = size_t (*)(const unsigned char* s, size_t left);

size_t skipByte(const unsigned char*, size_t) { return 1; }

size_t skipUtf8(const unsigned char* s, size_t left) {
    size_t n = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC0 ? 2 : 1;
    for (size_t i = 1; i < n; ++i) {
        if (i >= left || (s[i] & 0xC0) != 0x80) return i;
    }
    return n;
}

size_t skipUtf16(const unsigned char*, size_t) { return 2; }

// Converts with iconv; a character the target cannot hold, or bytes the source does
// not form, become `replacement` (in the target encoding).
std::string convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, SkipFn skip) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return out;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, size_t(dst - buffer));
        if (r != size_t(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut short at the end): replace and go on.
        out.append(replacement);
        size_t n = skip(reinterpret_cast<const unsigned char*>(src), srcLeft);
        if (n > srcLeft) n = srcLeft;
        src += n;
        srcLeft -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, size_t(dst - buffer));
    iconv_close(cd);
    return out;
}

std::string_view bytesOf(std::u16string_view s) {
    return {reinterpret_cast<const char*>(s.data()), s.size() * 2};
}

std::u16string charsOf(const std::string& s) {
    std::u16string out(s.size() / 2, u'\0');
    std::memcpy(out.data(), s.data(), out.size() * 2);
    return out;
}

// ASCII is the same in GBK and in UTF-16: such a text needs no converter, whose
// opening costs more than most texts' conversion.
template <class Char>
bool isAscii(std::basic_string_view<Char> text) {
    for (Char c : text) {
        if (uint32_t(std::make_unsigned_t<Char>(c)) >= 0x80) return false;
    }
    return true;
}

constexpr char16_t kReplacement16[] = u"\uFFFD";
const std::string_view kQuestion16{"?\0", 2};

}  // namespace

// iconv between the units that only Windows's code page 936 encodes, which are encoded
// as Windows encodes them (best fit, the user-defined area).
std::string wideToAnsi(std::u16string_view text) {
    if (isAscii(text)) return std::string(text.begin(), text.end());
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned code = windowsOnlyCode(text[i]);
        if (code == 0) continue;
        out += convert("CP936", "UTF-16LE", bytesOf(text.substr(start, i - start)), "?", skipUtf16);
        if (code > 0xFF) out += char(code >> 8);
        out += char(code & 0xFF);
        start = i + 1;
    }
    return out + convert("CP936", "UTF-16LE", bytesOf(text.substr(start)), "?", skipUtf16);
}

std::u16string ansiToWide(std::string_view text) {
    if (isAscii(text)) return std::u16string(text.begin(), text.end());
    return charsOf(convert("UTF-16LE", "CP936", text, kQuestion16, skipByte));
}

// Through UTF-16, as on Windows, so that both builds replace the same characters.
std::string gbkToUtf8(std::string_view gbk) { return utf16ToUtf8(ansiToWide(gbk)); }
std::string utf8ToGbk(std::string_view utf8) { return wideToAnsi(utf8ToUtf16(utf8)); }

std::u16string utf8ToUtf16(std::string_view utf8) {
    return charsOf(convert("UTF-16LE", "UTF-8", utf8, bytesOf(kReplacement16), skipUtf8));
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return convert("UTF-8", "UTF-16LE", bytesOf(utf16), "\xEF\xBF\xBD", skipUtf16);
}

}  // namespace platform
