// SPDX-License-Identifier: MIT
#include "pdf417/codeword_patterns.h"
#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

using namespace pdf417;
using namespace pdf417test;

namespace {

// A symbol of `columns` data columns holding a few data codewords.
void encodeColumns(Symbol& s, int columns, int flags) {
    s.p.dataColumns = columns;
    s.encodeGiven(dataOfLength(5), flags | SYM_KEEP_COLUMNS);
    ASSERT_EQ(s.p.status, SYM_OK);
    ASSERT_EQ(s.p.dataColumns, columns);
}

TEST(Matrix, RowGeometryByColumns) {
    const struct {
        int columns, rowWidth, bytesPerRow;
    } cases[] = {{1, 86, 11}, {2, 103, 13}, {3, 120, 15}, {11, 256, 32}, {30, 579, 73}};
    for (const auto& c : cases) {
        Symbol s;
        encodeColumns(s, c.columns, 0);
        EXPECT_EQ(s.p.rowWidth, c.rowWidth) << c.columns;
        EXPECT_EQ(s.bytesPerRow(), c.bytesPerRow) << c.columns;
        EXPECT_EQ(s.p.bitMatrixSize, c.bytesPerRow * s.p.rowCount) << c.columns;
    }
}

TEST(Matrix, RowsStartWithTheStartPatternAndEndInPaddingBits) {
    for (int columns = 1; columns <= 30; ++columns) {
        for (int flags : {0, int(SYM_INVERT)}) {
            Symbol s;
            encodeColumns(s, columns, flags);
            const bool inverted = flags != 0;
            const int spare = s.bytesPerRow() * 8 - s.p.rowWidth;
            const uint8_t spareMask = uint8_t((1u << spare) - 1);
            for (int r = 0; r < s.p.rowCount; ++r) {
                const uint8_t* row = s.p.bitMatrix + r * s.bytesPerRow();
                EXPECT_EQ(row[0], inverted ? 0x00 : 0xFF);
                EXPECT_EQ(row[1], inverted ? 0xAB : 0x54);
                EXPECT_EQ(row[s.bytesPerRow() - 1] & spareMask, inverted ? spareMask : 0)
                    << columns << " columns, row " << r;
            }
        }
    }
}

TEST(Matrix, PatternTableHoldsTheStandardsFirstEntries) {
    EXPECT_EQ(CODEWORD_PATTERNS[0][0], 0x1D5C0u);
    EXPECT_EQ(CODEWORD_PATTERNS[1][0], 0x1F560u);
    EXPECT_EQ(CODEWORD_PATTERNS[2][0], 0x1ABE0u);
}

TEST(Matrix, RowIndicatorsOfTheEmptyText) {
    Symbol s;
    s.encode({}, SYM_INVERT);
    ASSERT_EQ(s.p.rowCount, 9);
    const std::vector<Codewords> rows = readRows(s);
    const int expected[9][2] = {{2, 0}, {8, 2}, {0, 8}, {32, 30}, {38, 32}, {30, 38}, {62, 60}, {68, 62}, {60, 68}};
    for (int r = 0; r < 9; ++r) {
        ASSERT_EQ(rows[size_t(r)].size(), 3u);
        EXPECT_EQ(rows[size_t(r)].front(), expected[r][0]) << "row " << r;
        EXPECT_EQ(rows[size_t(r)].back(), expected[r][1]) << "row " << r;
    }
}

TEST(Matrix, RowIndicatorsCarryRowsLevelAndColumns) {
    Symbol s;
    s.p.rowCount = 10;
    s.p.dataColumns = 10;
    s.encodeGiven(dataOfLength(50), SYM_KEEP_GRID);
    ASSERT_EQ(s.p.eccLevel, 4);
    const std::vector<Codewords> rows = readRows(s);
    for (int r = 0; r < 10; ++r) {
        const int x = 30 * (r / 3);
        const int rowsPart = x + 9 / 3, levelPart = x + 3 * 4 + 9 % 3, columnsPart = x + 9;
        const int left[3] = {rowsPart, levelPart, columnsPart};
        const int right[3] = {columnsPart, rowsPart, levelPart};
        EXPECT_EQ(rows[size_t(r)].front(), left[r % 3]) << "row " << r;
        EXPECT_EQ(rows[size_t(r)].back(), right[r % 3]) << "row " << r;
    }
}

TEST(Matrix, EveryCodewordIsDrawnOnceInStreamOrder) {
    Symbol s;
    Codewords data = dataOfLength(926);
    for (size_t i = 1; i < data.size(); ++i) data[i] = int(i * 37 % 929);
    s.encodeGiven(data, SYM_INVERT);
    ASSERT_EQ(s.p.rowCount, 58);
    ASSERT_EQ(s.p.dataColumns, 16);
    Codewords drawn;
    for (const Codewords& row : readRows(s)) {
        ASSERT_EQ(row.size(), 18u);
        drawn.insert(drawn.end(), row.begin() + 1, row.end() - 1);
    }
    EXPECT_EQ(drawn, s.codewords());
}

}  // namespace
