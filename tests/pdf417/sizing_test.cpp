// SPDX-License-Identifier: MIT
// Error correction level and grid choice, option bits, statuses and limits.
#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace pdf417;
using namespace pdf417test;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct SizingCase {
    const char* name;
    int n;  // data codewords, length descriptor included
    int flags;
    int rowsIn, columnsIn, levelIn;
    float shapeRatio;
    int level, rows, columns, pads;
};

class Sizing : public ::testing::TestWithParam<SizingCase> {};

TEST_P(Sizing, ChoosesLevelAndGrid) {
    const SizingCase& c = GetParam();
    Symbol s;
    s.p.rowCount = c.rowsIn;
    s.p.dataColumns = c.columnsIn;
    s.p.eccLevel = c.levelIn;
    s.p.shapeRatio = c.shapeRatio;
    s.encodeGiven(dataOfLength(c.n), c.flags);
    ASSERT_EQ(s.p.status, SYM_OK);
    EXPECT_EQ(s.p.eccLevel, c.level);
    EXPECT_EQ(s.p.rowCount, c.rows);
    EXPECT_EQ(s.p.dataColumns, c.columns);
    EXPECT_EQ(s.p.codewordCount, c.rows * c.columns);
    EXPECT_EQ(s.p.codewordList[0], c.rows * c.columns - (2 << c.level));
    EXPECT_EQ(s.padCount(), c.pads);
}

constexpr int GRID = SYM_KEEP_GRID, COLS = SYM_KEEP_COLUMNS, ROWS = SYM_KEEP_ROWS, MIN = SYM_MIN_LEVEL;

INSTANTIATE_TEST_SUITE_P(
    Cases, Sizing,
    ::testing::Values(
        // Automatic level and shape (ratio 0.5, row height 3).
        SizingCase{"N1", 1, 0, 0, 0, 0, 0.5f, 2, 9, 1, 0},
        SizingCase{"N40", 40, 0, 0, 0, 0, 0.5f, 2, 16, 3, 0},
        SizingCase{"N41", 41, 0, 0, 0, 0, 0.5f, 3, 19, 3, 0},
        SizingCase{"N100", 100, 0, 0, 0, 0, 0.5f, 3, 24, 5, 4},
        SizingCase{"N160", 160, 0, 0, 0, 0, 0.5f, 3, 30, 6, 4},
        SizingCase{"N161", 161, 0, 0, 0, 0, 0.5f, 4, 28, 7, 3},
        SizingCase{"N321", 321, 0, 0, 0, 0, 0.5f, 5, 39, 10, 5},
        SizingCase{"N500", 500, 0, 0, 0, 0, 0.5f, 5, 47, 12, 0},
        SizingCase{"N900LevelCapped", 900, 0, 0, 0, 0, 0.5f, 3, 58, 16, 12},
        SizingCase{"N926", 926, 0, 0, 0, 0, 0.5f, 0, 58, 16, 0},
        // Kept grids and their fall-backs.
        SizingCase{"GridKeptLevelRaised", 50, GRID, 10, 10, 0, 0.5f, 4, 10, 10, 18},
        SizingCase{"GridTooSmallRowsFromColumns", 10, GRID, 3, 2, 0, 0.5f, 2, 9, 2, 0},
        SizingCase{"GridTooSmallColumnsFromRows", 10, GRID | ROWS, 3, 2, 0, 0.5f, 2, 3, 6, 0},
        SizingCase{"GridLargestClamped", 10, GRID, 90, 30, 0, 0.5f, 8, 32, 29, 406},
        SizingCase{"GridOver928Narrow", 10, GRID, 50, 20, 0, 0.5f, 8, 58, 16, 406},
        SizingCase{"ColumnsZero", 10, COLS, 0, 0, 0, 0.5f, 2, 18, 1, 0},
        SizingCase{"ColumnsNegative", 10, COLS, 0, -4, 0, 0.5f, 2, 18, 1, 0},
        SizingCase{"ColumnsTooManyRows", 200, COLS, 0, 1, 0, 0.5f, 5, 90, 3, 6},
        SizingCase{"ColumnsOver928", 900, COLS, 0, 30, 0, 0.5f, 3, 32, 29, 12},
        SizingCase{"RowsBelowThree", 10, ROWS, 1, 0, 0, 0.5f, 2, 3, 6, 0},
        SizingCase{"RowsTooManyColumns", 200, ROWS, 3, 0, 0, 0.5f, 4, 8, 30, 8},
        SizingCase{"RowsOver928", 900, ROWS, 90, 0, 0, 0.5f, 3, 58, 16, 12},
        SizingCase{"RowsWinOverColumns", 100, ROWS | COLS, 10, 3, 0, 0.5f, 3, 10, 12, 4},
        // Caller's level: capped to what fits, raised to fill the symbol.
        SizingCase{"LevelNineCapped", 10, MIN, 0, 0, 9, 0.5f, 8, 44, 12, 6},
        SizingCase{"LevelNegative", 10, MIN, 0, 0, -3, 0.5f, 0, 12, 1, 0},
        // Shape ratio clamped to 0.001 .. 1000.
        SizingCase{"RatioZero", 10, 0, 0, 0, 0, 0.0f, 5, 3, 30, 16},
        SizingCase{"RatioNegative", 10, 0, 0, 0, 0, -2.0f, 5, 3, 30, 16},
        SizingCase{"RatioNaN", 10, 0, 0, 0, 0, NaN, 5, 3, 30, 16},
        SizingCase{"RatioMinusInfinity", 10, 0, 0, 0, 0, -Inf, 5, 3, 30, 16},
        SizingCase{"Ratio5000", 10, 0, 0, 0, 0, 5000.0f, 2, 18, 1, 0},
        SizingCase{"RatioInfinity", 10, 0, 0, 0, 0, Inf, 2, 18, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sizing, ShapeRatioIsWrittenBackClamped) {
    const struct {
        float in, out;
    } cases[] = {{0.0f, 0.001f}, {NaN, 0.001f}, {-Inf, 0.001f}, {5000.0f, 1000.0f}, {Inf, 1000.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        Symbol s;
        s.p.shapeRatio = c.in;
        s.encodeGiven(dataOfLength(10), 0);
        EXPECT_EQ(s.p.shapeRatio, c.out) << c.in;
    }
}

TEST(Sizing, RowHeightThatGivesNoFiniteWidthMeansOneColumn) {
    for (float height : {NaN, Inf, -Inf, 0.0f, -5.0f}) {
        Symbol s;
        s.p.rowHeight = height;
        s.encodeGiven(dataOfLength(10), 0);
        ASSERT_EQ(s.p.status, SYM_OK) << height;
        EXPECT_EQ(s.p.dataColumns, 1) << height;
        EXPECT_EQ(s.p.rowCount, 18) << height;
    }
}

TEST(Sizing, TallerRowsNeedMoreColumnsForTheSameShape) {
    Symbol flat, tall;
    tall.p.rowHeight = 12.0f;
    flat.encodeGiven(dataOfLength(300), 0);
    tall.encodeGiven(dataOfLength(300), 0);
    EXPECT_EQ(flat.p.dataColumns, 9);
    EXPECT_EQ(tall.p.dataColumns, 20);
}

TEST(Encode, HelloWorldIsOneColumnOf16Rows) {
    Symbol s;
    s.encode(bytesOf("Hello World"), 0);
    ASSERT_EQ(s.p.status, SYM_OK);
    EXPECT_EQ(s.p.eccLevel, 2);
    EXPECT_EQ(s.p.rowCount, 16);
    EXPECT_EQ(s.p.dataColumns, 1);
    EXPECT_EQ(s.p.rowWidth, 86);
    EXPECT_EQ(s.p.codewordCount, 16);
    EXPECT_EQ(s.codewords(), (Codewords{8, 237, 131, 344, 807, 674, 521, 119, 522, 715, 288, 230, 761, 302, 613, 486}));
}

TEST(Encode, EmptyTextIsTheDescriptorAlone) {
    const uint8_t zero[] = {0, 'x'};
    Symbol byLength, byZero;
    byLength.p.input = zero;
    byLength.p.inputLength = 0;
    encodeSymbol(&byLength.p);
    byZero.p.input = zero;  // inputLength -1 after init: up to the zero byte
    encodeSymbol(&byZero.p);
    for (Symbol* s : {&byLength, &byZero}) {
        ASSERT_EQ(s->p.status, SYM_OK);
        EXPECT_EQ(s->p.inputLength, 0);
        EXPECT_EQ(s->codewords(), (Codewords{1, 379, 428, 653, 646, 284, 436, 308, 237}));
        EXPECT_EQ(s->p.rowCount, 9);
        EXPECT_EQ(s->p.dataColumns, 1);
    }
}

TEST(Encode, NegativeLengthIsMeasuredToTheZeroByte) {
    const uint8_t text[] = {'a', 'b', 0, 'c', 'd'};
    Symbol measured, explicitLength;
    measured.p.input = text;
    measured.p.inputLength = -7;
    encodeSymbol(&measured.p);
    EXPECT_EQ(measured.p.inputLength, 2);
    explicitLength.encode(bytesOf("ab"), 0);
    EXPECT_EQ(measured.codewords(), explicitLength.codewords());
}

TEST(Encode, ZeroBytesInsideTheGivenLengthAreData) {
    Symbol s;
    s.encode(bytesOf(std::string("ab\0cd", 5)), 0);
    ASSERT_EQ(s.p.status, SYM_OK);
    EXPECT_EQ(s.p.inputLength, 5);
    EXPECT_EQ(s.p.codewordList[0] - s.padCount(), 6);
    EXPECT_EQ(Codewords(s.p.codewordList + 1, s.p.codewordList + 6), (Codewords{810, 59, 913, 0, 63}));
}

TEST(Encode, BitsWithoutMeaningChangeNothing) {
    Symbol plain, odd;
    plain.encode(bytesOf("Some text 12345"), SYM_INVERT);
    odd.encode(bytesOf("Some text 12345"), SYM_INVERT | 0x08 | 0x20 | 0x100);
    ASSERT_EQ(odd.p.status, SYM_OK);
    EXPECT_EQ(odd.codewords(), plain.codewords());
    EXPECT_EQ(Bytes(odd.p.bitMatrix, odd.p.bitMatrix + odd.p.bitMatrixSize),
              Bytes(plain.p.bitMatrix, plain.p.bitMatrix + plain.p.bitMatrixSize));
}

TEST(Encode, EncodesTheSameRecordAgainAfterRelease) {
    Symbol s;
    s.encode(bytesOf("first"), 0);
    const Codewords first = s.codewords();
    releaseSymbolParams(&s.p);
    s.encode(bytesOf("first"), 0);
    EXPECT_EQ(s.codewords(), first);
}

TEST(Release, IsSafeAfterFailureAndTwice) {
    Symbol s;
    s.encode(repeated("A", 5421), 0);
    EXPECT_EQ(s.p.bitMatrix, nullptr);
    releaseSymbolParams(&s.p);
    releaseSymbolParams(&s.p);
    EXPECT_EQ(s.p.bitMatrix, nullptr);
}

TEST(Init, SetsTheDefaults) {
    SymbolParams p;
    p.rowCount = 77;
    initSymbolParams(&p);
    EXPECT_EQ(p.bitMatrix, nullptr);
    EXPECT_EQ(p.bitMatrixSize, 0);
    ASSERT_NE(p.input, nullptr);
    EXPECT_EQ(p.input[0], 0);
    EXPECT_EQ(p.inputLength, -1);
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.shapeRatio, 0.5f);
    EXPECT_EQ(p.rowHeight, 3.0f);
    EXPECT_EQ(p.status, SYM_OK);
    EXPECT_EQ(p.rowCount, 77);  // left as it was
}

struct GivenCase {
    const char* name;
    Codewords data;
    int count;  // codewordCount given
    int status;
};

class Given : public ::testing::TestWithParam<GivenCase> {};

TEST_P(Given, ChecksCountDescriptorAndValues) {
    const GivenCase& c = GetParam();
    Symbol s;
    std::copy(c.data.begin(), c.data.end(), s.p.codewordList);
    s.p.codewordCount = c.count;
    s.p.flags = SYM_GIVEN_CODEWORDS;
    s.p.rowCount = 1234;
    s.p.dataColumns = 5678;
    s.p.eccLevel = 42;
    const int countIn = s.p.codewordCount;
    encodeSymbol(&s.p);
    EXPECT_EQ(s.p.status, c.status);
    if (c.status != SYM_OK) {
        EXPECT_EQ(s.p.bitMatrix, nullptr);
        EXPECT_EQ(s.p.codewordCount, countIn);
        EXPECT_EQ(s.p.rowCount, 1234);
        EXPECT_EQ(s.p.dataColumns, 5678);
        EXPECT_EQ(s.p.eccLevel, 42);
    } else {
        EXPECT_EQ(Codewords(s.p.codewordList, s.p.codewordList + c.data.size()), c.data);
    }
}

Codewords withValue(int n, int at, int value) {
    Codewords d = dataOfLength(n);
    d[size_t(at)] = value;
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Given,
    ::testing::Values(GivenCase{"Accepted", {3, 900, 928}, 3, SYM_OK},
                      GivenCase{"DescriptorDiffers", {4, 1, 2}, 3, SYM_BAD_CODEWORDS},
                      GivenCase{"CountZero", {0}, 0, SYM_BAD_CODEWORDS},
                      GivenCase{"CountNegative", {-1}, -1, SYM_BAD_CODEWORDS},
                      GivenCase{"Count926", dataOfLength(926), 926, SYM_OK},
                      GivenCase{"Count927", dataOfLength(927), 927, SYM_BAD_CODEWORDS},
                      GivenCase{"Value929", withValue(5, 3, 929), 5, SYM_BAD_CODEWORDS},
                      GivenCase{"ValueNegative", withValue(5, 4, -1), 5, SYM_BAD_CODEWORDS},
                      GivenCase{"ValueHuge", withValue(5, 1, 1 << 30), 5, SYM_BAD_CODEWORDS}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
