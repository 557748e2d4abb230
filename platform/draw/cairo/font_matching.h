// SPDX-License-Identifier: MIT
// How a CreateFontA request becomes a Pango font, as GDI matches it: the family the
// font map names, the weight (a mapped face's bold is its regular emboldened), and the
// em size that gives the cell height GDI gives (the OS/2 table's Windows ascent plus
// descent) or, for a negative height, the em itself.
#pragma once

#include "platform/draw/cairo/cairo_handles.h"
#include "platform/draw/cairo/font_map.h"
#include "platform/draw/device_context.h"

#include <memory>
#include <string>

namespace platform {

// A font's vertical metrics in device units, as GetTextMetrics reports them.
struct CellMetrics {
    int ascent = 0;
    int descent = 0;
    double emSize = 0;  // the size the glyphs are drawn at
};

class MatchedFont final : public Font {
public:
    MatchedFont(const FontSpec& spec, PangoDescription description, std::string family, CellMetrics metrics,
                bool emboldened)
        : spec_(spec), description_(std::move(description)), family_(std::move(family)), metrics_(metrics),
          emboldened_(emboldened) {}
    const FontSpec& spec() const override { return spec_; }
    const PangoFontDescription* description() const { return description_.get(); }
    const std::string& family() const { return family_; }
    const CellMetrics& metrics() const { return metrics_; }
    int cellHeight() const { return metrics_.ascent + metrics_.descent; }
    // Drawn with the regular face emboldened.
    bool emboldened() const { return emboldened_; }

private:
    FontSpec spec_;
    PangoDescription description_;
    std::string family_;
    CellMetrics metrics_;
    bool emboldened_;
};

// The height of a fresh device context's own font (12 points) on a device of dpi.
int defaultFontHeight(int dpi);

// The font for spec on a device of dpi whose text pango lays out.
std::unique_ptr<MatchedFont> matchFont(PangoContext* pango, const FontMap& fonts, const FontSpec& spec, int dpi);

}  // namespace platform
