// SPDX-License-Identifier: MIT
#include "tests/pdf417/symbol_fixture.h"

#include "pdf417/codeword_patterns.h"
#include "pdf417/compaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace pdf417test {

using namespace pdf417;

Bytes repeated(const std::string& s, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), s.begin(), s.end());
    return out;
}

Symbol& Symbol::encode(const Bytes& input, int flags) {
    input_ = input;
    p.input = input_.data();
    p.inputLength = int32_t(input_.size());
    p.flags = flags;
    encodeSymbol(&p);
    return *this;
}

Symbol& Symbol::encodeGiven(const Codewords& data, int flags) {
    std::copy(data.begin(), data.end(), p.codewordList);
    p.codewordCount = int32_t(data.size());
    p.flags = flags | SYM_GIVEN_CODEWORDS;
    encodeSymbol(&p);
    return *this;
}

Codewords Symbol::codewords() const { return Codewords(p.codewordList, p.codewordList + p.codewordCount); }

int Symbol::padCount() const {
    int n = p.codewordList[0];
    int pads = 0;
    while (n - 1 - pads > 0 && p.codewordList[n - 1 - pads] == 900) ++pads;
    return pads;
}

bool Symbol::module(int row, int m) const {
    const bool bit = (p.bitMatrix[row * bytesPerRow() + m / 8] >> (7 - m % 8)) & 1;
    return bit != ((p.flags & SYM_INVERT) != 0);
}

Codewords dataOfLength(int n) {
    Codewords data(size_t(n), 0);
    data[0] = n;
    return data;
}

SplitInput::SplitInput(const Bytes& input) {
    initSymbolParams(&p);
    p.input = input.data();
    p.inputLength = int32_t(input.size());
    work.params = &p;
    splitSegments(work, segments);
}

Compacted compact(const Bytes& input) {
    SplitInput split(input);
    compactSegments(split.work, split.segments);
    return {split.p.status, Codewords(split.p.codewordList + 1, split.p.codewordList + split.work.writeIndex)};
}

std::vector<Codewords> readRows(const Symbol& s) {
    static const std::vector<std::map<uint32_t, int>> valueOf = [] {
        std::vector<std::map<uint32_t, int>> maps(3);
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 929; ++v) maps[size_t(c)][CODEWORD_PATTERNS[c][v]] = v;
        return maps;
    }();
    auto bits = [&](int row, int from, int width) {
        uint32_t v = 0;
        for (int m = from; m < from + width; ++m) v = v << 1 | uint32_t(s.module(row, m));
        return v;
    };
    std::vector<Codewords> rows;
    for (int r = 0; r < s.p.rowCount; ++r) {
        EXPECT_EQ(bits(r, 0, START_WIDTH), START_PATTERN) << "row " << r;
        EXPECT_EQ(bits(r, s.p.rowWidth - STOP_WIDTH, STOP_WIDTH), STOP_PATTERN) << "row " << r;
        Codewords cells;
        for (int m = START_WIDTH; m + CODEWORD_WIDTH <= s.p.rowWidth - STOP_WIDTH; m += CODEWORD_WIDTH) {
            const auto& map = valueOf[size_t(r % 3)];
            const auto found = map.find(bits(r, m, CODEWORD_WIDTH));
            cells.push_back(found == map.end() ? -1 : found->second);
        }
        rows.push_back(cells);
    }
    return rows;
}

std::string numericDigits(const Codewords& codewords) {
    // Each group of up to 15 codewords is one base-900 number, "1" followed by the digits.
    std::string all;
    for (size_t g = 0; g < codewords.size(); g += 15) {
        std::vector<int> decimal{0};  // least significant digit first
        for (size_t i = g; i < std::min(codewords.size(), g + 15); ++i) {
            int carry = codewords[i];
            for (int& d : decimal) {
                const int v = d * 900 + carry;
                d = v % 10;
                carry = v / 10;
            }
            for (; carry > 0; carry /= 10) decimal.push_back(carry % 10);
        }
        std::string digits;
        for (auto it = decimal.rbegin(); it != decimal.rend(); ++it) digits += char('0' + *it);
        all += digits[0] == '1' ? digits.substr(1) : "<group without its leading 1>";
    }
    return all;
}

}  // namespace pdf417test
