// SPDX-License-Identifier: MIT
#include "forms/form_style.h"

#include <climits>
#include <cstdint>

namespace forms {
namespace {

struct StyleSpec {
    const char* face;  // GBK
    int points;
    int weight;
};

const char HEITI[] = "\xBA\xDA\xCC\xE5";    // 黑体
const char SONGTI[] = "\xCB\xCE\xCC\xE5";   // 宋体

// Indexed by TextStyle.
const StyleSpec STYLES[] = {
    {HEITI, 22, 700},   // Title
    {HEITI, 12, 400},   // Label
    {SONGTI, 9, 400},   // Note
    {SONGTI, 12, 400},  // Value
    {SONGTI, 8, 400},   // SmallValue: a fitted value too long for 12 points
};

constexpr int GB2312_CHARSET = 134;
constexpr int OUT_STROKE_PRECIS = 3;
constexpr int CLIP_STROKE_PRECIS = 2;
constexpr int DRAFT_QUALITY = 1;
constexpr int VARIABLE_PITCH_FF_SWISS = 2 | 32;

}  // namespace

int mulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    int64_t product = int64_t(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    int64_t p = product < 0 ? -product : product;
    int64_t d = denominator < 0 ? -int64_t(denominator) : denominator;
    int64_t q = (p + d / 2) / d;
    if (q > INT_MAX) return -1;
    return int(negative ? -q : q);
}

platform::FontSpec styleFont(TextStyle style, int dpi) {
    const StyleSpec& s = STYLES[int(style)];
    platform::FontSpec f;
    f.height = mulDiv(s.points, dpi, 72);  // positive: matched against the cell height
    f.weight = s.weight;
    f.charSet = GB2312_CHARSET;
    f.outPrecision = OUT_STROKE_PRECIS;
    f.clipPrecision = CLIP_STROKE_PRECIS;
    f.quality = DRAFT_QUALITY;
    f.pitchAndFamily = VARIABLE_PITCH_FF_SWISS;
    f.face = s.face;
    return f;
}

void StyleFonts::use(TextStyle style) {
    std::unique_ptr<platform::Font> font = dc_.createFont(styleFont(style, dc_.logPixelsY()));
    if (!font) return;
    platform::Font* displaced = dc_.selectFont(font.get());
    if (!displaced) return;  // not selected: the new font goes, the old one stays
    if (!current_) original_ = displaced;
    current_ = std::move(font);  // the font before is no longer selected
}

StyleFonts::~StyleFonts() {
    if (current_ && original_) dc_.selectFont(original_);
}

}  // namespace forms
