// SPDX-License-Identifier: MIT
#include "pdf417/symbol.h"

#include "pdf417/compaction.h"
#include "pdf417/ecc.h"
#include "pdf417/encoder_work.h"
#include "pdf417/matrix.h"

#include <cmath>
#include <cstring>
#include <new>

namespace pdf417 {
namespace {

constexpr float MIN_SHAPE_RATIO = 0.001f;
constexpr float MAX_SHAPE_RATIO = 1000.0f;

int eccCount(int level) { return 2 << level; }

// The highest level whose error correction codewords fit in n codewords; 0 if none.
int maxLevelFor(int n) {
    for (int level = MAX_ECC_LEVEL; level >= 1; --level) {
        if (eccCount(level) <= n) return level;
    }
    return 0;
}

// The level chosen for n data codewords when the caller gives none.
int automaticLevel(int n) {
    if (n <= 40) return 2;
    if (n <= 160) return 3;
    if (n <= 320) return 4;
    return 5;
}

int clampInt(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

int capacity(const SymbolParams& p) { return p.rowCount * p.dataColumns; }

// Two grids of exactly 928 codewords; the one nearer the current width is taken.
void clampToMaxSize(SymbolParams& p) {
    if (p.dataColumns <= 21) {
        p.dataColumns = 16;
        p.rowCount = 58;
    } else {
        p.dataColumns = 29;
        p.rowCount = 32;
    }
}

void rowsFromColumns(SymbolParams& p, int needed) {
    p.rowCount = (needed - 1) / p.dataColumns + 1;
    if (p.rowCount < SYM_MIN_ROWS) p.rowCount = SYM_MIN_ROWS;
    if (p.rowCount > SYM_MAX_ROWS) {
        p.rowCount = SYM_MAX_ROWS;
        p.dataColumns = (needed - 1) / SYM_MAX_ROWS + 1;
    }
}

void columnsFromRows(SymbolParams& p, int needed) {
    p.dataColumns = (needed - 1) / p.rowCount + 1;
    if (p.dataColumns > SYM_MAX_COLUMNS) {
        p.dataColumns = SYM_MAX_COLUMNS;
        p.rowCount = (needed - 1) / SYM_MAX_COLUMNS + 1;
    }
}

// The column count that makes the symbol's height shapeRatio times its width, with
// rows of rowHeight modules: the root of 17 r c^2 + (73 r - 4) c - N H = 0.
int columnsForShape(SymbolParams& p, int needed) {
    if (!(p.shapeRatio >= MIN_SHAPE_RATIO)) p.shapeRatio = MIN_SHAPE_RATIO;  // NaN too
    if (p.shapeRatio > MAX_SHAPE_RATIO) p.shapeRatio = MAX_SHAPE_RATIO;
    const double r = p.shapeRatio;
    const double height = p.rowHeight;
    const double h = 73 * r - 4;
    const double c = std::trunc((std::sqrt(68 * needed * height * r + h * h) - h) / (34 * r) + 0.5);
    if (!std::isfinite(c) || c < SYM_MIN_COLUMNS) return SYM_MIN_COLUMNS;
    if (c > SYM_MAX_COLUMNS) return SYM_MAX_COLUMNS;
    return int(c);
}

void chooseGrid(SymbolParams& p, int needed) {
    if (p.flags & SYM_KEEP_GRID) {
        if (capacity(p) > SYM_MAX_CODEWORDS) clampToMaxSize(p);
        if (capacity(p) >= needed) return;
        if (p.flags & SYM_KEEP_ROWS) {
            columnsFromRows(p, needed);
        } else {
            rowsFromColumns(p, needed);
        }
    } else if (p.flags & SYM_KEEP_ROWS) {
        columnsFromRows(p, needed);
    } else if (p.flags & SYM_KEEP_COLUMNS) {
        rowsFromColumns(p, needed);
    } else {
        p.dataColumns = columnsForShape(p, needed);
        rowsFromColumns(p, needed);
    }
}

bool givenCodewordsValid(const SymbolParams& p) {
    if (p.codewordCount < 1 || p.codewordCount > SYM_MAX_DATA_CODEWORDS) return false;
    if (p.codewordList[0] != p.codewordCount) return false;
    for (int i = 1; i < p.codewordCount; ++i) {
        if (p.codewordList[i] < 0 || p.codewordList[i] >= GF) return false;
    }
    return true;
}

// Steps up to the data codewords: compaction, or the caller's codewords.
void collectData(EncoderWork& work) {
    SymbolParams& p = *work.params;
    if (p.flags & SYM_GIVEN_CODEWORDS) {
        if (!givenCodewordsValid(p)) p.status = SYM_BAD_CODEWORDS;
        return;
    }
    if (p.inputLength < 0) p.inputLength = int32_t(std::strlen(reinterpret_cast<const char*>(p.input)));
    if (p.inputLength > SYM_MAX_INPUT) {
        p.status = SYM_TOO_MUCH_DATA;
        return;
    }
    {
        SegmentList segments;
        splitSegments(work, segments);
        traceSegments(work, segments, traceStream());
        compactSegments(work, segments);
    }
    if (p.status != SYM_OK) return;
    p.codewordCount = work.writeIndex;
    p.codewordList[0] = work.writeIndex;
}

void encode(SymbolParams& p) {
    EncoderWork work;
    work.params = &p;
    collectData(work);
    if (p.status != SYM_OK) return;
    const int n = p.codewordCount;

    const int highest = maxLevelFor(SYM_MAX_CODEWORDS - n);
    if (!(p.flags & SYM_MIN_LEVEL)) p.eccLevel = automaticLevel(n);
    if (p.eccLevel < 0) {
        p.eccLevel = 0;
    } else if (p.eccLevel > highest) {
        p.eccLevel = highest;
    }
    p.dataColumns = clampInt(p.dataColumns, SYM_MIN_COLUMNS, SYM_MAX_COLUMNS);
    p.rowCount = clampInt(p.rowCount, SYM_MIN_ROWS, SYM_MAX_ROWS);

    chooseGrid(p, n + eccCount(p.eccLevel));
    if (capacity(p) > SYM_MAX_CODEWORDS) clampToMaxSize(p);
    const int total = capacity(p);
    // Whatever room the grid leaves goes to error correction, never below the level chosen.
    p.eccLevel = maxLevelFor(total - n);

    const int dataPart = total - eccCount(p.eccLevel);
    for (int i = n; i < dataPart; ++i) p.codewordList[i] = CW_TEXT_LATCH;
    p.codewordCount = dataPart;
    p.codewordList[0] = dataPart;
    computeEcc(work, dataPart);
    p.codewordCount = total;
    renderMatrix(work);
}

}  // namespace

void initSymbolParams(SymbolParams* params) {
    static const uint8_t emptyText[1] = {0};
    params->bitMatrix = nullptr;
    params->bitMatrixSize = 0;
    params->input = emptyText;
    params->inputLength = -1;
    params->flags = 0;
    params->shapeRatio = 0.5f;
    params->rowHeight = 3.0f;
    params->status = SYM_OK;
}

void encodeSymbol(SymbolParams* params) {
    params->status = SYM_OK;
    try {
        encode(*params);
    } catch (const std::bad_alloc&) {
        params->status = SYM_OUT_OF_MEMORY;
    }
}

void releaseSymbolParams(SymbolParams* params) {
    MatrixBytes(params->bitMatrix).reset();  // the record gave up what renderMatrix made
    params->bitMatrix = nullptr;
}

}  // namespace pdf417
