// SPDX-License-Identifier: MIT
#include "platform/gbk_table.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

constexpr unsigned FIRST_SINGLE = 0x80;
constexpr unsigned FIRST_LEAD = 0x81, LAST_LEAD = 0xFE;
constexpr unsigned FIRST_TRAIL = 0x40, LAST_TRAIL = 0xFE, NOT_TRAIL = 0x7F;
constexpr unsigned NO_CODE = 0;  // no unit of 0x80 or above has the code 0

bool isTrail(unsigned b) { return b >= FIRST_TRAIL && b <= LAST_TRAIL && b != NOT_TRAIL; }

// Both directions, unpacked once: code -> unit for every byte and byte pair, and unit
// -> code (a byte, or lead << 8 | trail), with the units only Windows encodes.
struct CodePage936 {
    std::vector<char16_t> single = std::vector<char16_t>(256);       // 0: no character
    std::vector<char16_t> pair = std::vector<char16_t>(256 * 256);   // by lead << 8 | trail
    std::vector<uint16_t> code = std::vector<uint16_t>(0x10000, NO_CODE);

    CodePage936() {
        for (unsigned b = 0; b < FIRST_SINGLE; ++b) {
            single[b] = char16_t(b);
            code[b] = uint16_t(b);
        }
        size_t at = 0;
        auto number = [&at]() -> uint32_t {
            uint32_t v = 0;
            for (int shift = 0;; shift += 7) {
                if (at == GBK_DELTAS_SIZE || shift > 21) throw std::logic_error("GBK table is cut short");
                const unsigned char b = GBK_DELTAS[at++];
                v |= uint32_t(b & 0x7F) << shift;
                if (!(b & 0x80)) return v;
            }
        };
        auto unzigzag = [](uint32_t v) { return (v & 1) ? -int32_t((v + 1) >> 1) : int32_t(v >> 1); };
        auto inRange = [](int32_t v) {
            if (v <= 0 || v > 0xFFFF) throw std::logic_error("GBK table holds a value out of range");
            return unsigned(v);
        };
        unsigned previous = 0;
        auto next = [&]() -> unsigned {
            const uint32_t v = number();
            if (v == 0) return 0;
            return previous = inRange(int32_t(previous) + 1 + unzigzag(v - 1));
        };
        for (unsigned b = FIRST_SINGLE; b < 256; ++b) {
            if (unsigned unit = next()) {
                single[b] = char16_t(unit);
                code[unit] = uint16_t(b);
            }
        }
        for (unsigned lead = FIRST_LEAD; lead <= LAST_LEAD; ++lead) {
            for (unsigned trail = FIRST_TRAIL; trail <= LAST_TRAIL; ++trail) {
                if (trail == NOT_TRAIL) continue;
                if (unsigned unit = next()) {
                    pair[lead << 8 | trail] = char16_t(unit);
                    code[unit] = uint16_t(lead << 8 | trail);
                }
            }
        }
        // The units only Windows encodes: encoded only, as they decode to other units
        // (best fit) or their codes to none (the user-defined area).
        unsigned unit = 0, windowsCode = 0;
        while (at < GBK_DELTAS_SIZE) {
            unit = inRange(int32_t(unit + number()));
            windowsCode = inRange(int32_t(windowsCode) + unzigzag(number()));
            if (code[unit] != NO_CODE) throw std::logic_error("GBK table gives a unit two codes");
            code[unit] = uint16_t(windowsCode);
        }
    }
};

const CodePage936& codePage936() {
    static const CodePage936 table;
    return table;
}

}  // namespace

// Both write into room for the longest result and cut it to the length written.
std::string gbkFromUtf16(std::u16string_view text) {
    const CodePage936& cp = codePage936();
    std::string out(text.size() * 2, '\0');
    char* at = out.data();
    for (char16_t unit : text) {
        const unsigned code = cp.code[unit];
        if (code == NO_CODE && unit != 0) {
            *at++ = '?';
        } else if (code < 0x100) {
            *at++ = char(code);
        } else {
            *at++ = char(code >> 8);
            *at++ = char(code & 0xFF);
        }
    }
    out.resize(size_t(at - out.data()));
    return out;
}

std::u16string utf16FromGbk(std::string_view gbk) {
    const CodePage936& cp = codePage936();
    std::u16string out(gbk.size(), u'\0');
    char16_t* at = out.data();
    for (size_t i = 0; i < gbk.size(); ++i) {
        const unsigned b = static_cast<unsigned char>(gbk[i]);
        if (b < FIRST_SINGLE || cp.single[b] != 0) {
            *at++ = cp.single[b];
        } else if (i + 1 < gbk.size() && isTrail(static_cast<unsigned char>(gbk[i + 1])) &&
                   cp.pair[b << 8 | static_cast<unsigned char>(gbk[i + 1])] != 0) {
            *at++ = cp.pair[b << 8 | static_cast<unsigned char>(gbk[i + 1])];
            ++i;
        } else {
            *at++ = u'?';  // one '?' per byte, as the other builds replace
        }
    }
    out.resize(size_t(at - out.data()));
    return out;
}

}  // namespace platform
