// SPDX-License-Identifier: MIT
#include "scan/page_reader.h"

#include <leptonica/allheaders.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <memory>
#include <mutex>

namespace scan {
namespace {

struct PixFree {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixFree>;

// How a page is cleaned before its skew is measured and its symbol read.
enum class Cleaning {
    None,        // the grey page as scanned
    Background,  // uneven lighting and dark paper flattened to white
    Binary,      // thresholded in tiles, for low contrast and noise
};

// How a skewed page is turned straight.
enum class Rotation {
    Shear,    // three shears: fast, edges a pixel rough
    AreaMap,  // each pixel from the area it covers: smooth, ten times the cost
};

struct Attempt {
    Cleaning cleaning;
    Rotation rotation;
    float scale;   // pages with small modules read better enlarged
    bool anyTurn;  // also look for the symbol turned a quarter (90 or 270 degrees)
};

// In order of cost and of how often each helps; 180 degrees needs no turn of its own.
constexpr Attempt ATTEMPTS[] = {
    {Cleaning::None, Rotation::Shear, 1.0f, false},
    {Cleaning::None, Rotation::Shear, 1.0f, true},
    {Cleaning::Background, Rotation::AreaMap, 1.0f, false},
    {Cleaning::None, Rotation::AreaMap, 2.0f, false},
    {Cleaning::Binary, Rotation::AreaMap, 1.0f, true},
    {Cleaning::Background, Rotation::AreaMap, 2.0f, false},
};
static_assert(std::size(ATTEMPTS) == MAX_READ_ATTEMPTS);

// The reader copes with a little skew; below this no rotation is worth its cost.
constexpr float MIN_STRAIGHTENED_DEGREES = 0.2f;
// Forms lie within this of straight on a scanner; the skew search covers it.
constexpr float SKEW_SWEEP_DEGREES = 7.0f;

// The start and stop patterns of every PDF417 row, in module widths, bar first. Rows
// of them one above the other tell that a symbol is there even when it cannot be
// decoded.
constexpr int START_PATTERN[] = {8, 1, 1, 1, 1, 1, 1, 3};
constexpr int STOP_PATTERN[] = {7, 1, 1, 3, 1, 1, 1, 2, 1};
constexpr int PATTERN_MODULES = 17;
// Pixel rows that must show the same pattern at the same place; a symbol's rows are
// three modules high, and the smallest has three rows.
constexpr int MIN_PATTERN_ROWS = 9;

void quietLeptonica() {
    static std::once_flag once;
    std::call_once(once, [] { leptSetStderrHandler([](const char*) {}); });
}

PixPtr pixOf(const GreyView& view) {
    PixPtr pix(pixCreateNoInit(view.width, view.height, 8));
    if (!pix) return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < view.height; ++y) {
        const uint8_t* row = view.pixels + size_t(y) * size_t(view.stride);
        l_uint32* line = data + size_t(y) * size_t(wpl);
        for (int x = 0; x < view.width; ++x) SET_DATA_BYTE(line, x, row[x]);
    }
    return pix;
}

// A form is portrait: a landscape page was scanned turned a quarter.
PixPtr upright(PixPtr page) {
    if (pixGetWidth(page.get()) <= pixGetHeight(page.get())) return page;
    PixPtr turned(pixRotateOrth(page.get(), 1));
    return turned ? std::move(turned) : std::move(page);
}

PixPtr cleaned(PIX* grey, Cleaning cleaning) {
    switch (cleaning) {
        case Cleaning::None:
            return PixPtr(pixClone(grey));
        case Cleaning::Background:
            return PixPtr(pixBackgroundNormSimple(grey, nullptr, nullptr));
        case Cleaning::Binary: {
            PixPtr flat(pixBackgroundNormSimple(grey, nullptr, nullptr));
            if (!flat) return flat;
            PIX* binary = nullptr;
            if (pixOtsuAdaptiveThreshold(flat.get(), 300, 300, 0, 0, 0.1f, nullptr, &binary) != 0) return nullptr;
            PixPtr owned(binary);
            return PixPtr(pixConvert1To8(nullptr, owned.get(), 255, 0));
        }
    }
    return nullptr;
}

// A page in plain rows, as the reader and the measurements take it.
struct PlainPage {
    std::vector<uint8_t> pixels;
    GreyView view;
};

// Leptonica keeps the bytes of a word in host order: on little-endian hosts its rows
// are no plain byte rows.
PlainPage plainOf(PIX* grey) {
    PlainPage plain;
    const int width = pixGetWidth(grey), height = pixGetHeight(grey), wpl = pixGetWpl(grey);
    plain.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const l_uint32* line = pixGetData(grey) + size_t(y) * size_t(wpl);
        uint8_t* row = plain.pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) row[x] = uint8_t(GET_DATA_BYTE(line, x));
    }
    plain.view = {plain.pixels.data(), width, height, width};
    return plain;
}

// Ink from paper by the page's own histogram (Otsu's threshold, on every fourth pixel
// of every fourth row): scans differ in brightness.
int inkThreshold(const GreyView& page) {
    uint32_t counts[256] = {};
    for (int y = 0; y < page.height; y += 4) {
        const uint8_t* row = page.pixels + size_t(y) * size_t(page.stride);
        for (int x = 0; x < page.width; x += 4) ++counts[row[x]];
    }
    double histogram[256];
    for (int v = 0; v < 256; ++v) histogram[v] = counts[v];
    double total = 0, sum = 0;
    for (int v = 0; v < 256; ++v) {
        total += histogram[v];
        sum += v * histogram[v];
    }
    double below = 0, belowSum = 0, best = -1;
    int threshold = 128;
    for (int v = 0; v < 255; ++v) {
        below += histogram[v];
        belowSum += v * histogram[v];
        if (below == 0 || below == total) continue;
        const double meanBelow = belowSum / below, meanAbove = (sum - belowSum) / (total - below);
        const double between = below * (total - below) * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            threshold = v + 1;
        }
    }
    return threshold;
}

// The page in 1 bit, ink set, from every step-th pixel of every step-th row.
PixPtr binaryOf(const GreyView& page, int step = 1) {
    const int width = (page.width + step - 1) / step, height = (page.height + step - 1) / step;
    PixPtr binary(pixCreate(width, height, 1));
    if (!binary) return binary;
    const int threshold = inkThreshold(page), wpl = pixGetWpl(binary.get());
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = page.pixels + size_t(y) * size_t(step) * size_t(page.stride);
        l_uint32* line = pixGetData(binary.get()) + size_t(y) * size_t(wpl);
        // A word at a time, its first pixel in its highest bit, as Leptonica packs bits.
        for (int x0 = 0; x0 < width; x0 += 32) {
            const int end = std::min(width, x0 + 32);
            l_uint32 word = 0;
            for (int x = x0; x < end; ++x) word |= l_uint32(row[size_t(x) * size_t(step)] < threshold) << (31 - (x - x0));
            line[x0 >> 5] = word;
        }
    }
    return binary;
}

// The angle, in degrees, that turns the page's lines level (0 when none is found).
// A first look measures the lines at half the resolution, which costs a quarter and
// is as fine for clean pages; the retries measure them at the full resolution.
float skewOf(const GreyView& page, bool firstLook) {
    const int step = firstLook ? 2 : 1;
    PixPtr binary = binaryOf(page, step);
    if (!binary) return 0;
    l_float32 angle = 0, confidence = 0;
    if (pixFindSkewSweepAndSearch(binary.get(), &angle, &confidence, 4 / step, 2 / step, SKEW_SWEEP_DEGREES, 1.0f,
                                  0.01f) != 0)
        return 0;
    return confidence > 0 ? angle : 0;
}

PixPtr straightened(PIX* grey, float degrees, Rotation rotation) {
    if (std::fabs(degrees) < MIN_STRAIGHTENED_DEGREES) return PixPtr(pixClone(grey));
    const float radians = degrees * float(M_PI / 180.0);
    // Rotated within a canvas large enough that no corner of the page is cut off.
    const int width = pixGetWidth(grey), height = pixGetHeight(grey);
    if (rotation == Rotation::AreaMap)
        return PixPtr(pixRotate(grey, radians, L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, width, height));
    return PixPtr(pixRotate(grey, radians, L_ROTATE_SHEAR, L_BRING_IN_WHITE, width, height));
}

PixPtr scaled(PIX* grey, float scale) {
    if (scale == 1.0f) return PixPtr(pixClone(grey));
    return PixPtr(pixScaleGrayLI(grey, scale, scale));
}

ZXing::Result readGrey(const GreyView& page, bool anyTurn) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    hints.setTryRotate(anyTurn);
    hints.setTryDownscale(false);
    hints.setReturnErrors(true);
    return ZXing::ReadBarcode(
        ZXing::ImageView(page.pixels, page.width, page.height, ZXing::ImageFormat::Lum, page.stride), hints);
}

// Runs that match a pattern within half a module each.
template <size_t N>
bool matchesPattern(const int* runs, const int (&pattern)[N]) {
    int total = 0;
    for (size_t i = 0; i < N; ++i) total += runs[i];
    if (total < PATTERN_MODULES) return false;
    for (size_t i = 0; i < N; ++i)
        if (std::abs(runs[i] * PATTERN_MODULES - pattern[i] * total) * 2 > total) return false;
    return true;
}

struct PatternHit {
    int kind;  // 0 start, 1 stop
    int x;
    int width;
};

// Whether the page shows a start or stop pattern in MIN_PATTERN_ROWS rows at one place.
bool showsSymbolPattern(const GreyView& page) {
    PixPtr binary = binaryOf(page);
    if (!binary) return false;
    const int width = pixGetWidth(binary.get()), height = pixGetHeight(binary.get());
    const int wpl = pixGetWpl(binary.get());
    std::vector<PatternHit> hits;
    std::vector<int> runs, starts;
    for (int y = 0; y < height; ++y) {
        const l_uint32* line = pixGetData(binary.get()) + size_t(y) * size_t(wpl);
        runs.clear();
        starts.clear();
        int x = 0;
        while (x < width && !GET_DATA_BIT(line, x)) ++x;  // runs begin with a bar
        while (x < width) {
            const int bit = GET_DATA_BIT(line, x), from = x;
            while (x < width && int(GET_DATA_BIT(line, x)) == bit) ++x;
            runs.push_back(x - from);
            starts.push_back(from);
        }
        for (size_t i = 0; i < runs.size(); i += 2) {
            if (i + std::size(START_PATTERN) <= runs.size() && matchesPattern(&runs[i], START_PATTERN))
                hits.push_back({0, starts[i], starts[i + 7] + runs[i + 7] - starts[i]});
            if (i + std::size(STOP_PATTERN) <= runs.size() && matchesPattern(&runs[i], STOP_PATTERN))
                hits.push_back({1, starts[i], starts[i + 8] + runs[i + 8] - starts[i]});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const PatternHit& a, const PatternHit& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.x < b.x;
    });
    // Hits of one kind within a module of each other, counted in a sliding window.
    for (size_t first = 0, last = 0; first < hits.size(); ++first) {
        const int module = std::max(1, hits[first].width / PATTERN_MODULES);
        while (last < hits.size() && hits[last].kind == hits[first].kind && hits[last].x - hits[first].x <= module)
            ++last;
        if (last - first >= size_t(MIN_PATTERN_ROWS)) return true;
        if (last == first) last = first + 1;
    }
    return false;
}

}  // namespace

SymbolReading readSymbol(const GreyView& view) {
    quietLeptonica();
    SymbolReading reading;
    if (!view.pixels || view.width <= 0 || view.height <= 0 || view.stride < view.width) return reading;
    // An upright page is read from the caller's pixels until some attempt changes them.
    const bool turned = view.width > view.height;
    PixPtr page;
    auto pageImage = [&]() -> PIX* {
        if (!page) {
            page = pixOf(view);
            if (page && turned) page = upright(std::move(page));
        }
        return page.get();
    };

    // Each cleaning is made, and its skew measured, once.
    constexpr int CLEANINGS = 3;
    PixPtr clean[CLEANINGS];
    PlainPage plain[CLEANINGS];
    bool made[CLEANINGS] = {};
    bool fine[CLEANINGS] = {};  // skew measured at the full resolution
    float skew[CLEANINGS] = {};
    auto cleanedView = [&](int c) -> const GreyView& { return c == 0 && !turned ? view : plain[c].view; };
    bool sawSymbol = false;
    for (const Attempt& attempt : ATTEMPTS) {
        const int c = int(attempt.cleaning);
        const bool first = &attempt == &ATTEMPTS[0];
        if (!made[c]) {
            made[c] = true;
            if (c != 0 || turned) {
                if (!pageImage() || !(clean[c] = cleaned(page.get(), attempt.cleaning))) continue;
                plain[c] = plainOf(clean[c].get());
            }
            skew[c] = skewOf(cleanedView(c), first);
            fine[c] = !first;
        }
        if ((c != 0 || turned) && !clean[c]) continue;
        // A page the first look could not read has its skew measured again, finely.
        if (!fine[c] && !first) {
            skew[c] = skewOf(cleanedView(c), false);
            fine[c] = true;
        }
        const bool straight = std::fabs(skew[c]) < MIN_STRAIGHTENED_DEGREES;
        PlainPage changed;
        if (!straight || attempt.scale != 1.0f) {
            if (c == 0 && !clean[c] && pageImage()) clean[c].reset(pixClone(page.get()));
            if (!clean[c]) continue;
            PixPtr rotated = straightened(clean[c].get(), skew[c], attempt.rotation);
            PixPtr sized = rotated ? scaled(rotated.get(), attempt.scale) : nullptr;
            if (!sized) continue;
            changed = plainOf(sized.get());
        }
        ++reading.attempts;
        const ZXing::Result result = readGrey(changed.pixels.empty() ? cleanedView(c) : changed.view, attempt.anyTurn);
        if (result.isValid()) {
            reading.status = SymbolStatus::Read;
            reading.text.assign(result.bytes().begin(), result.bytes().end());
            reading.skewDegrees = straight ? 0 : skew[c];
            return reading;
        }
        if (result.format() != ZXing::BarcodeFormat::None) sawSymbol = true;
    }
    // The reader tells nothing of symbols it cannot decode; their rows' patterns do.
    if (!sawSymbol && made[0]) {
        if (std::fabs(skew[0]) < MIN_STRAIGHTENED_DEGREES) {
            sawSymbol = showsSymbolPattern(cleanedView(0));
        } else if (pageImage()) {
            PixPtr rotated = straightened(page.get(), skew[0], Rotation::Shear);
            sawSymbol = rotated && showsSymbolPattern(plainOf(rotated.get()).view);
        }
    }
    reading.status = sawSymbol ? SymbolStatus::Unreadable : SymbolStatus::NoSymbol;
    return reading;
}

}  // namespace scan
