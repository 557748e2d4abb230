// SPDX-License-Identifier: MIT
// An independent reader (libzxing) decodes the symbols: every compaction path, level,
// column and row count, option bit, a seeded random sweep, and the whole pattern table.
#include "pdf417/bitmap.h"
#include "pdf417/codeword_patterns.h"
#include "pdf417/compaction.h"
#include "pdf417/ecc.h"
#include "tests/pdf417/compaction_cases.h"
#include "tests/support/zxing_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>

using namespace pdf417;
using namespace pdf417test;

namespace {

// The product's own pictures have no margin and 1 x 3 pixels per module; the reader
// wants a quiet zone and finds no symbol of 3 rows that is only 9 pixels high.
constexpr int QUIET_ZONE = 20;
constexpr int SCALE = 2;

// Paints the matrix as the product does, then frames and scales it for the reader.
std::optional<Bytes> readSymbol(const Symbol& s) {
    const int width = s.p.rowWidth, height = 3 * s.p.rowCount;
    std::vector<uint8_t> gray(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) gray[size_t(y * width + x)] = s.module(y / 3, x) ? 0 : 255;
    const testsupport::GrayImage framed = testsupport::framePicture(gray.data(), width, height, QUIET_ZONE, SCALE, SCALE);
    return testsupport::readPdf417(framed.pixels.data(), framed.width, framed.height);
}

std::string show(const std::optional<Bytes>& b) { return b ? std::to_string(b->size()) + " bytes" : "nothing"; }

// ------------------------------------------------------------ hand-picked texts

struct Text {
    std::string name;
    Bytes input;
};

std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + (i * 3 + 1) % 10);
    return s;
}

std::vector<Text> handPicked() {
    std::vector<Text> texts;
    for (const CompactionCase& c : compactionCases()) texts.push_back({c.name, bytesOf(c.input)});
    for (int n : {12, 13, 44, 45, 2710}) texts.push_back({"Digits" + std::to_string(n), bytesOf(digits(n))});
    texts.push_back({"DigitsInText", bytesOf("No. " + digits(45) + " of 2026, pages " + digits(12) + ".")});
    texts.push_back({"ByteGroupsOf6", repeated("\x91\xA2\xB3\xC4\xD5\xE6", 4)});
    texts.push_back({"ByteGroupsPlusRest", repeated("\x91\xA2\xB3\xC4\xD5\xE6\xF7", 5)});
    // "因公护照申请表，姓名：张三，出生日期1980年1月1日。" in GBK.
    texts.push_back({"GbkChinese", bytesOf("\xD2\xF2\xB9\xAB\xBB\xA4\xD5\xD5\xC9\xEA\xC7\xEB\xB1\xED\xA3\xAC\xD0\xD5\xC3\xFB"
                                           "\xA3\xBA\xD5\xC5\xC8\xFD\xA3\xAC\xB3\xF6\xC9\xFA\xC8\xD5\xC6\xDA" "1980"
                                           "\xC4\xEA" "1" "\xD4\xC2" "1" "\xC8\xD5\xA1\xA3")});
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[size_t(i)] = uint8_t(i);
    texts.push_back({"All256ByteValues", all});
    Bytes allReversed(all.rbegin(), all.rend());
    texts.push_back({"All256ByteValuesReversed", allReversed});
    texts.push_back({"Record", bytesOf("2|eyJraW5kIjoiZ3JvdXBNZW1iZXIiLCJuYW1lIjoi5byg5LiJIn0=|$AAAA|BBBB|CCCC")});
    texts.push_back({"Punctuation", bytesOf("Mixed: a;b<c>d@e[f\\g]h_i`j~k!l\r\tm,n:o\np-q.r$s/t\"u|v*w(x)y?z{A}B'C")});
    texts.push_back({"Capitals1850", repeated("A", 1850)});
    texts.push_back({"Bytes1108", repeated("\x80", 1108)});
    return texts;
}

class HandPicked : public ::testing::TestWithParam<Text> {};

TEST_P(HandPicked, ReaderGivesTheBytesBack) {
    Symbol s;
    s.encode(GetParam().input, SYM_INVERT);
    ASSERT_EQ(s.p.status, SYM_OK);
    const std::optional<Bytes> read = readSymbol(s);
    EXPECT_EQ(read, GetParam().input) << show(read);
}

INSTANTIATE_TEST_SUITE_P(Texts, HandPicked, ::testing::ValuesIn(handPicked()),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------- levels, columns, rows

const Bytes SHORT_TEXT = bytesOf("Level 0123 abc XYZ");
const Bytes FORM_TEXT = bytesOf("Passport application 2026: Zhang San, born 1980-01-01, no. E12345678; dept. 4/B");

TEST(Reader, EveryErrorCorrectionLevel) {
    for (int level = 0; level <= 8; ++level) {
        Symbol s;
        s.p.eccLevel = level;
        s.p.dataColumns = level <= 5 ? 1 : 8;  // room for the level and hardly more
        s.encode(SHORT_TEXT, SYM_INVERT | SYM_MIN_LEVEL | SYM_KEEP_COLUMNS);
        ASSERT_EQ(s.p.status, SYM_OK);
        ASSERT_EQ(s.p.eccLevel, level);
        const std::optional<Bytes> read = readSymbol(s);
        EXPECT_EQ(read, SHORT_TEXT) << "level " << level << ": " << show(read);
    }
}

TEST(Reader, EveryColumnCount) {
    for (int columns = 1; columns <= 30; ++columns) {
        Symbol s;
        s.p.dataColumns = columns;
        s.encode(FORM_TEXT, SYM_INVERT | SYM_KEEP_COLUMNS);
        ASSERT_EQ(s.p.status, SYM_OK);
        ASSERT_EQ(s.p.dataColumns, columns);
        const std::optional<Bytes> read = readSymbol(s);
        EXPECT_EQ(read, FORM_TEXT) << columns << " columns: " << show(read);
    }
}

TEST(Reader, EveryRowCount) {
    for (int rows = 3; rows <= 90; ++rows) {
        Symbol s;
        s.p.rowCount = rows;
        s.encode(FORM_TEXT, SYM_INVERT | SYM_KEEP_ROWS);
        ASSERT_EQ(s.p.status, SYM_OK);
        ASSERT_EQ(s.p.rowCount, rows);
        const std::optional<Bytes> read = readSymbol(s);
        EXPECT_EQ(read, FORM_TEXT) << rows << " rows: " << show(read);
    }
}

struct Options {
    const char* name;
    int flags;
    int rows, columns, level;
    float shapeRatio;
};

class OptionBits : public ::testing::TestWithParam<Options> {};

TEST_P(OptionBits, ReaderGivesTheBytesBack) {
    const Options& o = GetParam();
    Symbol s;
    s.p.rowCount = o.rows;
    s.p.dataColumns = o.columns;
    s.p.eccLevel = o.level;
    s.p.shapeRatio = o.shapeRatio;
    s.encode(FORM_TEXT, o.flags);
    ASSERT_EQ(s.p.status, SYM_OK);
    const std::optional<Bytes> read = readSymbol(s);
    EXPECT_EQ(read, FORM_TEXT) << show(read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionBits,
    ::testing::Values(Options{"Defaults", 0, 0, 0, 0, 0.5f}, Options{"Invert", SYM_INVERT, 0, 0, 0, 0.5f},
                      Options{"KeepGrid", SYM_KEEP_GRID, 20, 6, 0, 0.5f},
                      Options{"KeepGridTooSmall", SYM_KEEP_GRID | SYM_INVERT, 3, 3, 0, 0.5f},
                      Options{"KeepGridTooSmallKeepRows", SYM_KEEP_GRID | SYM_KEEP_ROWS, 4, 3, 0, 0.5f},
                      Options{"KeepGridLargest", SYM_KEEP_GRID | SYM_INVERT, 90, 30, 0, 0.5f},
                      Options{"KeepColumns", SYM_KEEP_COLUMNS, 0, 4, 0, 0.5f},
                      Options{"KeepRows", SYM_KEEP_ROWS | SYM_INVERT, 7, 0, 0, 0.5f},
                      Options{"KeepRowsAndColumns", SYM_KEEP_ROWS | SYM_KEEP_COLUMNS, 5, 2, 0, 0.5f},
                      Options{"MinLevel", SYM_MIN_LEVEL | SYM_INVERT, 0, 0, 7, 0.5f},
                      Options{"MinLevelNegative", SYM_MIN_LEVEL, 0, 0, -5, 0.5f},
                      Options{"BitsWithoutMeaning", 0x08 | 0x20 | SYM_INVERT, 0, 0, 0, 0.5f},
                      Options{"WideRatio", SYM_INVERT, 0, 0, 0, 0.0f},
                      Options{"TallRatio", SYM_INVERT, 0, 0, 0, 5000.0f},
                      Options{"RatioNaN", SYM_INVERT, 0, 0, 0, std::numeric_limits<float>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reader, GivenCodewords) {
    const Compacted text = compact(FORM_TEXT);
    ASSERT_EQ(text.status, SYM_OK);
    Codewords data{int(text.codewords.size()) + 1};
    data.insert(data.end(), text.codewords.begin(), text.codewords.end());
    Symbol s;
    s.encodeGiven(data, SYM_INVERT);
    ASSERT_EQ(s.p.status, SYM_OK);
    EXPECT_EQ(readSymbol(s), FORM_TEXT);
}

TEST(Reader, ProductBmpFile) {
    // The file both libraries hand out: no margin, one pixel per module, 16 bits per pixel.
    Symbol s;
    s.encode(FORM_TEXT, SYM_INVERT);
    const std::vector<uint8_t> file = makeSymbolBmp(s.p);
    EXPECT_EQ(testsupport::readPdf417Bmp(file), FORM_TEXT);
}

// The helper reads the other uncompressed layouts too, for the drawing tests of the
// libraries: 24 and 32 bits per pixel, stored bottom-up or top-down.
TEST(Reader, BmpHelperReadsOtherLayouts) {
    Symbol s;
    s.encode(FORM_TEXT, SYM_INVERT);
    const int width = s.p.rowWidth, height = 3 * s.p.rowCount;
    for (int bits : {24, 32}) {
        for (bool topDown : {false, true}) {
            const int stride = int(dibRowStride(width, bits));
            std::vector<uint8_t> file(size_t(54 + stride * height), 0);
            writeBmpHeaders(file.data(), width, topDown ? -height : height, uint16_t(bits));
            for (int y = 0; y < height; ++y) {
                uint8_t* row = file.data() + 54 + (topDown ? y : height - 1 - y) * stride;
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < bits / 8; ++c) row[x * (bits / 8) + c] = s.module(y / 3, x) ? 0 : 255;
            }
            EXPECT_EQ(testsupport::readPdf417Bmp(file), FORM_TEXT) << bits << " bits, top-down " << topDown;
        }
    }
    const std::vector<uint8_t> notBmp(100, 'x');
    EXPECT_FALSE(testsupport::decodeBmp(notBmp.data(), notBmp.size()));
}

// ------------------------------------------------------------------ random sweep

constexpr int SWEEP_SHARDS = 8;
constexpr int SWEEP_PER_SHARD = 400;

Bytes randomInput(std::mt19937& rng) {
    static const std::string words[] = {"passport ", "Zhang San ", "2026-12-24 ", "No. ", "; ", "A/B ", "x", "Q", "\r\n", "$%", "@"};
    const int style = int(rng() % 6);
    const int length = int(rng() % 8 == 0 ? rng() % 1200 : rng() % 300);
    Bytes b;
    while (int(b.size()) < length) {
        switch (style) {
        case 0: b.push_back(uint8_t(32 + rng() % 95)); break;            // printable ASCII
        case 1: b.push_back(uint8_t(rng() % 256)); break;                // any bytes
        case 2: {                                                         // words and digit runs
            if (rng() % 4 == 0) {
                for (int n = int(rng() % 50); n > 0; --n) b.push_back(uint8_t('0' + rng() % 10));
            } else {
                const std::string& w = words[rng() % std::size(words)];
                b.insert(b.end(), w.begin(), w.end());
            }
            break;
        }
        case 3: b.push_back(uint8_t(0xA1 + rng() % 94)); b.push_back(uint8_t(0xA1 + rng() % 94)); break;  // GBK
        case 4: b.push_back(uint8_t(rng() % 5 ? 'a' + rng() % 26 : rng() % 256)); break;  // text, stray bytes
        default: b.push_back(uint8_t("0123456789ABab;,. \x01\x80"[rng() % 20])); break;  // transitions
        }
    }
    b.resize(size_t(length));
    return b;
}

class RandomSweep : public ::testing::TestWithParam<int> {};

TEST_P(RandomSweep, ReaderGivesTheBytesBack) {
    std::mt19937 rng(uint32_t(0x9417 + GetParam()));
    const int flagBits[] = {SYM_KEEP_GRID, SYM_KEEP_COLUMNS, SYM_KEEP_ROWS, SYM_MIN_LEVEL, SYM_INVERT, 0x08, 0x20};
    int read = 0;
    for (int i = 0; i < SWEEP_PER_SHARD; ++i) {
        const Bytes input = randomInput(rng);
        Symbol s;
        int flags = 0;
        for (int bit : flagBits) flags |= rng() % 3 == 0 ? bit : 0;
        s.p.rowCount = int(rng() % 95);
        s.p.dataColumns = int(rng() % 33);
        s.p.eccLevel = int(rng() % 11) - 1;
        if (rng() % 2) s.p.shapeRatio = float(rng() % 5000) / 1000.0f;
        if (rng() % 4 == 0) s.p.rowHeight = 1.0f + float(rng() % 90) / 10.0f;
        s.encode(input, flags);
        if (s.p.status != SYM_OK || input.empty()) continue;  // the reader sees no symbol in an empty one
        const std::optional<Bytes> got = readSymbol(s);
        ASSERT_EQ(got, input) << "shard " << GetParam() << " input " << i << ": " << input.size() << " bytes, flags "
                              << flags << ", " << s.p.rowCount << " x " << s.p.dataColumns << " level " << s.p.eccLevel
                              << "; read " << show(got);
        ++read;
    }
    EXPECT_GT(read, SWEEP_PER_SHARD * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSweep, ::testing::Range(0, SWEEP_SHARDS));

// ------------------------------------------------------------- the pattern table
//
// A wrong pattern for value v in one cluster is proven absent when v appears twice in
// that cluster of a level-0 symbol that the reader decodes: the reader mends one bad
// codeword at level 0 but not two (checked first, so the argument rests on tested ground).

// Overwrites data cell `column` of `row` with a 17-module pattern.
void drawCell(Symbol& s, int row, int column, uint32_t pattern) {
    const int first = START_WIDTH + CODEWORD_WIDTH * (column + 1);
    for (int i = 0; i < CODEWORD_WIDTH; ++i) {
        const int m = first + i;
        const bool bar = (pattern >> (16 - i)) & 1;
        const bool bit = bar != ((s.p.flags & SYM_INVERT) != 0);
        uint8_t& byte = s.p.bitMatrix[row * s.bytesPerRow() + m / 8];
        byte = uint8_t(bit ? byte | (0x80 >> (m % 8)) : byte & ~(0x80 >> (m % 8)));
    }
}

// A pattern of the cluster's shape (4 bars, 4 spaces, widths 1 to 6) that the table lacks.
uint32_t strayPattern(int cluster) {
    const std::set<uint32_t> known(CODEWORD_PATTERNS[cluster], CODEWORD_PATTERNS[cluster] + 929);
    for (uint32_t p = 0x10000; p < 0x20000; p += 2) {
        std::vector<int> widths;
        for (int i = 16, run = 1; i >= 0; --i, ++run) {
            if (i == 0 || ((p >> i) & 1) != ((p >> (i - 1)) & 1)) {
                widths.push_back(run);
                run = 0;
            }
        }
        if (widths.size() != 8 || *std::max_element(widths.begin(), widths.end()) > 6) continue;
        if ((widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9 == 3 * cluster && !known.count(p)) return p;
    }
    return 0;
}

TEST(PatternTable, ReaderMendsOneBadCodewordAtLevelZeroButNotTwo) {
    for (bool stray : {false, true}) {
        for (int bad = 0; bad <= 2; ++bad) {
            Symbol s;
            s.p.eccLevel = 0;
            s.p.dataColumns = 1;
            s.encode(SHORT_TEXT, SYM_INVERT | SYM_MIN_LEVEL | SYM_KEEP_COLUMNS);
            ASSERT_EQ(s.p.eccLevel, 0);
            for (int k = 0; k < bad; ++k) {
                const int row = 2 + 4 * k, cluster = row % 3;
                const int value = s.p.codewordList[row];
                drawCell(s, row, 0, stray ? strayPattern(cluster) : CODEWORD_PATTERNS[cluster][(value + 1) % 929]);
            }
            const std::optional<Bytes> read = readSymbol(s);
            if (bad < 2) {
                EXPECT_EQ(read, SHORT_TEXT) << bad << (stray ? " stray" : " wrong") << " pattern(s)";
            } else {
                EXPECT_NE(read, SHORT_TEXT) << bad << (stray ? " stray" : " wrong") << " pattern(s)";
            }
        }
    }
}

using Proven = std::array<std::array<bool, 929>, 3>;

// Byte compaction: each group of 5 codewords is 6 bytes, its first codeword below 428.
Bytes bytesOfGroups(const Codewords& data) {
    Bytes out;
    for (size_t g = 2; g + 5 <= data.size(); g += 5) {
        uint64_t v = 0;
        for (size_t i = g; i < g + 5; ++i) v = v * 900 + uint64_t(data[i]);
        for (int i = 5; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
    }
    return out;
}

// Encodes the byte-compacted data in a grid at level 0, reads it back and marks every
// (cluster, value) that occurs twice or more.
void proveWith(const Codewords& data, int rows, int columns, Proven& proven) {
    Symbol s;
    s.p.rowCount = rows;
    s.p.dataColumns = columns;
    s.p.eccLevel = 0;
    s.encodeGiven(data, SYM_INVERT | SYM_KEEP_GRID | SYM_MIN_LEVEL);
    ASSERT_EQ(s.p.status, SYM_OK);
    ASSERT_EQ(s.p.eccLevel, 0);
    ASSERT_EQ(s.p.rowCount * s.p.dataColumns, rows * columns);
    ASSERT_EQ(readSymbol(s), bytesOfGroups(data));
    std::array<std::array<int, 929>, 3> seen{};
    for (int i = 0; i < s.p.codewordCount; ++i) ++seen[size_t(i / columns % 3)][size_t(s.p.codewordList[i])];
    for (size_t c = 0; c < 3; ++c)
        for (size_t v = 0; v < 929; ++v) proven[c][v] = proven[c][v] || seen[c][v] >= 2;
}

// Values 0 to 899: in pairs, in the second to fifth codeword of byte groups, 30 x 30 grids.
void proveDataValues(Proven& proven) {
    constexpr int COLUMNS = 30, ROWS = 30, GROUPS = 179;  // 2 + 5 * 179 = 897 = 900 - 3: level 0
    std::array<std::vector<int>, 3> queue;
    for (auto& q : queue)
        for (int v = 899; v >= 0; --v) q.push_back(v);
    while (!queue[0].empty() || !queue[1].empty() || !queue[2].empty()) {
        Codewords data{2 + 5 * GROUPS, CW_BYTE_LATCH_6};
        std::array<int, 3> twin{-1, -1, -1};
        for (int p = 2; p < 2 + 5 * GROUPS; ++p) {
            const size_t c = size_t(p / COLUMNS % 3);
            int v = 0;
            if ((p - 2) % 5 == 0) {
                v = 0;  // keeps each group below 2^48
            } else if (twin[c] >= 0) {
                v = twin[c];
                twin[c] = -1;
            } else if (!queue[c].empty()) {
                v = twin[c] = queue[c].back();
                queue[c].pop_back();
            }
            data.push_back(v);
        }
        for (size_t c = 0; c < 3; ++c)
            if (twin[c] >= 0) queue[c].push_back(twin[c]);  // its pair did not fit: next symbol
        proveWith(data, ROWS, COLUMNS, proven);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

int inverse(int a) {  // a^(929-2) mod 929
    int r = 1;
    for (int e = GF - 2, b = a; e > 0; e >>= 1, b = b * b % GF)
        if (e & 1) r = r * b % GF;
    return r;
}

Codewords level0Ecc(const Codewords& data) {
    SymbolParams p;
    initSymbolParams(&p);
    std::copy(data.begin(), data.end(), p.codewordList);
    p.eccLevel = 0;
    EncoderWork work;
    work.params = &p;
    computeEcc(work, int(data.size()));
    return {p.codewordList[data.size()], p.codewordList[data.size() + 1]};
}

// Values 900 to 928 are never data in byte groups; they are proven as both error
// correction codewords of a level-0 symbol whose last row lies in the cluster. Two free
// data codewords are solved for so that both come out as the value.
void proveEccValues(Proven& proven) {
    constexpr int COLUMNS = 2;
    const int rowsForCluster[3] = {7, 17, 12};  // last row in cluster 0, 1, 2; 2R - 4 groups of 5
    std::mt19937 rng(928);
    for (int cluster = 0; cluster < 3; ++cluster) {
        const int rows = rowsForCluster[cluster];
        const int n = rows * COLUMNS - 2;
        for (int value = 900; value < GF; ++value) {
            for (int attempt = 0;; ++attempt) {
                ASSERT_LT(attempt, 100) << "no solution for " << value;
                Codewords data{n, CW_BYTE_LATCH_6};
                for (int p = 2; p < n; ++p) data.push_back(int((p - 2) % 5 == 0 ? rng() % 428 : rng() % 900));
                const size_t a = size_t(n - 2), b = size_t(n - 1);  // two free codewords of the last group
                data[a] = data[b] = 0;
                const Codewords base = level0Ecc(data);
                Codewords unitA(data.size(), 0), unitB(data.size(), 0);
                unitA[a] = unitB[b] = 1;
                const Codewords ea = level0Ecc(unitA), eb = level0Ecc(unitB);
                const int det = ((ea[0] * eb[1] - eb[0] * ea[1]) % GF + GF) % GF;
                if (det == 0) continue;
                const int r0 = (value - base[0] + GF) % GF, r1 = (value - base[1] + GF) % GF;
                const int x = ((r0 * eb[1] - eb[0] * r1) % GF + GF) % GF * inverse(det) % GF;
                const int y = ((ea[0] * r1 - r0 * ea[1]) % GF + GF) % GF * inverse(det) % GF;
                if (x >= 900 || y >= 900) continue;
                data[a] = x;
                data[b] = y;
                ASSERT_EQ(level0Ecc(data), (Codewords{value, value}));
                proveWith(data, rows, COLUMNS, proven);
                if (::testing::Test::HasFatalFailure()) return;
                break;
            }
        }
    }
}

TEST(PatternTable, EveryValueOfEveryClusterIsRead) {
    Proven proven{};
    proveDataValues(proven);
    ASSERT_FALSE(HasFatalFailure());
    proveEccValues(proven);
    ASSERT_FALSE(HasFatalFailure());
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 929; ++v) EXPECT_TRUE(proven[size_t(c)][size_t(v)]) << "cluster " << 3 * c << " value " << v;
}

}  // namespace
