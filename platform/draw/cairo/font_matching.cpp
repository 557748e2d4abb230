// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/font_matching.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Font size at which a face's proportions are read.
constexpr double REFERENCE_EM = 1000.0;

// Points of a fresh device context's default font.
constexpr int DEFAULT_POINTS = 12;

// The weight from which GDI emboldens a face that has only a regular weight.
constexpr int SYNTHETIC_BOLD_WEIGHT = 600;

// Where the OS/2 table keeps usWinAscent and usWinDescent, and how long it is at least.
constexpr unsigned OS2_WIN_ASCENT_AT = 74;
constexpr unsigned OS2_WIN_DESCENT_AT = 76;
constexpr unsigned OS2_MIN_LENGTH = 78;

struct FaceProportions {
    double ascent;   // per em
    double descent;  // per em
};

uint16_t readU16(const char* p) { return uint16_t((unsigned char)p[0] << 8 | (unsigned char)p[1]); }

// GDI sizes a font by the OS/2 table's Windows ascent and descent; read them, or
// fall back on Pango's metrics for a face without that table.
FaceProportions proportionsOf(PangoFont* font) {
    FaceProportions p{0.0, 0.0};
    if (hb_font_t* hb = pango_font_get_hb_font(font)) {
        hb_face_t* face = hb_font_get_face(hb);
        const unsigned upem = hb_face_get_upem(face);
        const HbBlob blob(hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2')));
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob.get(), &length);
        if (data && length >= OS2_MIN_LENGTH && upem > 0) {
            p.ascent = readU16(data + OS2_WIN_ASCENT_AT) / double(upem);
            p.descent = readU16(data + OS2_WIN_DESCENT_AT) / double(upem);
        }
    }
    if (p.ascent + p.descent <= 0.0) {
        const PangoMetrics m(pango_font_get_metrics(font, nullptr));
        p.ascent = pango_font_metrics_get_ascent(m.get()) / (PANGO_SCALE * REFERENCE_EM);
        p.descent = pango_font_metrics_get_descent(m.get()) / (PANGO_SCALE * REFERENCE_EM);
    }
    if (p.ascent + p.descent <= 0.0) p = {0.88, 0.12};
    return p;
}

}  // namespace

int defaultFontHeight(int dpi) { return (DEFAULT_POINTS * dpi + 36) / 72; }

std::unique_ptr<MatchedFont> matchFont(PangoContext* pango, const FontMap& fonts, const FontSpec& spec, int dpi) {
    std::string family = fonts.familyFor(spec.face);
    PangoDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    // A face of the map stands for a Windows face with a regular weight only, which
    // GDI emboldens for a bold weight; another face is matched by its weight.
    int weight = spec.weight <= 0 ? 400 : std::clamp(spec.weight, 100, 1000);
    const bool mapped = fonts.maps(spec.face);
    const bool emboldened = mapped && weight >= SYNTHETIC_BOLD_WEIGHT;
    if (mapped) weight = 400;
    pango_font_description_set_weight(description.get(), PangoWeight(weight));
    pango_font_description_set_style(description.get(), spec.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description.get(), REFERENCE_EM * PANGO_SCALE);

    FaceProportions p{0.88, 0.12};
    if (const GObjectRef<PangoFont> loaded{pango_context_load_font(pango, description.get())}) p = proportionsOf(loaded.get());
    // A positive height is the cell (ascent + descent), a negative one the em.
    const int height = spec.height != 0 ? spec.height : defaultFontHeight(dpi);
    CellMetrics m;
    double cell;
    if (height > 0) {
        cell = height;
        m.emSize = cell / (p.ascent + p.descent);
    } else {
        m.emSize = -double(height);
        cell = std::round(m.emSize * (p.ascent + p.descent));
    }
    m.ascent = int(std::lround(cell * p.ascent / (p.ascent + p.descent)));
    m.descent = int(cell) - m.ascent;
    pango_font_description_set_absolute_size(description.get(), m.emSize * PANGO_SCALE);
    return std::make_unique<MatchedFont>(spec, std::move(description), std::move(family), m, emboldened);
}

}  // namespace platform
