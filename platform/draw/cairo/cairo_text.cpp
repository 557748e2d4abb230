// SPDX-License-Identifier: MIT
// The device context's text: DrawText's lines laid out and drawn with Pango, in the
// selected font, on the opaque background of a fresh device context; a mapped face's
// bold drawn as its regular emboldened.
#include "platform/draw/cairo/cairo_dc.h"

#include "platform/codepage.h"
#include "platform/draw/cairo/font_matching.h"
#include "platform/draw/text_layout.h"

#include <cairo-ft.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// A GBK text in UTF-8 for Pango, converted once: DrawText measures many runs of it.
class Utf8Runs {
public:
    explicit Utf8Runs(std::string_view gbk) : gbk_(gbk) {
        // Each GBK character is one UTF-16 unit when the text converts without
        // replacement; only then do runs of the whole conversion equal the
        // conversions of the runs.
        std::u16string wide = ansiToWide(gbk);
        size_t unit = 0, utf8 = 0;
        std::vector<size_t> offsets(gbk.size() + 1, 0);
        for (size_t i = 0; i < gbk.size(); i += gbkCharLength(gbk, i)) {
            if (unit >= wide.size() || (wide[unit] == u'?' && gbk[i] != '?')) return;
            offsets[i] = utf8;
            const char16_t c = wide[unit++];
            utf8 += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        offsets[gbk.size()] = utf8;
        if (unit != wide.size()) return;
        std::string text = utf16ToUtf8(wide);
        if (text.size() != utf8) return;
        utf8_ = std::move(text);
        offsets_ = std::move(offsets);
    }

    // Bytes [begin, end) of the GBK text, both at character starts, in UTF-8.
    std::string run(size_t begin, size_t end) const {
        if (offsets_.empty()) return gbkToUtf8(gbk_.substr(begin, end - begin));
        return utf8_.substr(offsets_[begin], offsets_[end] - offsets_[begin]);
    }

private:
    std::string_view gbk_;
    std::string utf8_;
    std::vector<size_t> offsets_;  // UTF-8 offset of each GBK character start; empty: convert each run
};

}  // namespace

int CairoDeviceContext::drawText(const char* text, int count, const Rect& r, unsigned format) {
    if (!text) return 0;
    std::string_view gbk(text, count < 0 ? std::strlen(text) : size_t(count));
    const MatchedFont& font = *current_;
    const int cell = font.cellHeight();
    if (cell <= 0) return 0;

    const bool singleLine = (format & TEXT_SINGLELINE) != 0;
    const Utf8Runs utf8(gbk);
    auto runText = [&](size_t begin, size_t end) {
        std::string run = utf8.run(begin, end);
        // Control characters show as nothing but take a space's room.
        if (singleLine) std::replace_if(run.begin(), run.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
        std::replace(run.begin(), run.end(), '\t', ' ');
        return run;
    };
    // Wrapping measures a run for every character it adds: shaping alone gives the
    // width a one-line layout of the run has, without building the layout.
    pango_context_set_font_description(pango_.get(), font.description());
    const PangoGlyphs glyphs(pango_glyph_string_new());
    MeasureText measure = [&](size_t begin, size_t end) {
        const std::string run = runText(begin, end);
        GList* items = pango_itemize(pango_.get(), run.c_str(), 0, int(run.size()), attributes_.get(), nullptr);
        int width = 0;
        for (GList* i = items; i; i = i->next) {
            auto* item = static_cast<PangoItem*>(i->data);
            pango_shape_with_flags(run.c_str() + item->offset, item->length, run.c_str(), int(run.size()),
                                   &item->analysis, glyphs.get(), PANGO_SHAPE_NONE);
            width += pango_glyph_string_get_width(glyphs.get());
            pango_item_free(item);
        }
        g_list_free(items);
        return width / double(PANGO_SCALE);
    };
    std::vector<TextLine> lines = layoutTextLines(gbk, format, double(r.right - r.left), measure);

    const GObjectRef<PangoLayout> layout(pango_layout_new(pango_.get()));
    pango_layout_set_font_description(layout.get(), font.description());
    pango_layout_set_attributes(layout.get(), attributes_.get());
    auto setRun = [&](size_t begin, size_t end) {
        const std::string run = runText(begin, end);
        pango_layout_set_text(layout.get(), run.c_str(), int(run.size()));
    };
    auto width = [&]() {
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        return logical.width / double(PANGO_SCALE);
    };

    cairo_save(cr_);
    cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr_);
    pango_cairo_update_context(cr_, pango_.get());
    for (size_t i = 0; i < lines.size(); ++i) {
        const double top = r.top + double(i) * cell;
        if (top >= r.bottom) break;
        if ((format & TEXT_EDITCONTROL) && top + cell > r.bottom) break;
        if (lines[i].end <= lines[i].begin) continue;
        setRun(lines[i].begin, lines[i].end);
        const double lineWidth = width();
        double x = r.left;
        if (format & TEXT_CENTER) x = std::floor((r.left + r.right - lineWidth) / 2.0);
        // The opaque background mode of a fresh device context: the text's cells
        // are painted in the background colour first.
        fillDots(x, top, lineWidth, cell, 1.0);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_move_to(cr_, x, top + font.metrics().ascent);
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
        if (font.emboldened())
            showEmboldened(line);
        else
            pango_cairo_show_layout_line(cr_, line);
    }
    cairo_restore(cr_);
    return int(lines.size()) * cell;
}

cairo_scaled_font_t* CairoDeviceContext::emboldenedTwin(PangoFont* font) {
    if (!PANGO_IS_CAIRO_FONT(font) || !PANGO_IS_FC_FONT(font)) return nullptr;
    cairo_scaled_font_t* regular = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!regular) return nullptr;
    for (const EmboldenedFont& e : emboldened_) {
        if (e.regular.get() == regular) return e.bold.get();
    }
    // The same file and face with FontConfig's emboldening: Cairo then draws the
    // regular outlines emboldened.
    const FcPatternRef pattern(FcPatternDuplicate(pango_fc_font_get_pattern(PANGO_FC_FONT(font))));
    if (!pattern) return nullptr;
    FcPatternDel(pattern.get(), FC_EMBOLDEN);
    FcPatternAddBool(pattern.get(), FC_EMBOLDEN, FcTrue);
    const CairoFontFace face(cairo_ft_font_face_create_for_pattern(pattern.get()));
    cairo_matrix_t fontMatrix, ctm;
    cairo_scaled_font_get_font_matrix(regular, &fontMatrix);
    cairo_scaled_font_get_ctm(regular, &ctm);
    const CairoFontOptions options(cairo_font_options_create());
    cairo_scaled_font_get_font_options(regular, options.get());
    CairoScaledFont bold(cairo_scaled_font_create(face.get(), &fontMatrix, &ctm, options.get()));
    if (cairo_scaled_font_status(bold.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    emboldened_.push_back({CairoScaledFont(cairo_scaled_font_reference(regular)), std::move(bold)});
    return emboldened_.back().bold.get();
}

// The line's glyphs as Pango shaped them, each run in its font's emboldened twin and
// with its text, so that the page's text stays searchable. A run Pango would draw
// otherwise (missing glyphs as boxes, right to left) is left to Pango.
void CairoDeviceContext::showEmboldened(PangoLayoutLine* line) {
    double x, y;
    cairo_get_current_point(cr_, &x, &y);
    const char* text = pango_layout_get_text(line->layout);
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    for (GSList* r = line->runs; r; r = r->next) {
        auto* run = static_cast<PangoGlyphItem*>(r->data);
        PangoGlyphString* g = run->glyphs;
        const PangoItem* item = run->item;
        const double width = pango_glyph_string_get_width(g) / double(PANGO_SCALE);
        cairo_scaled_font_t* bold = item->analysis.level % 2 == 0 ? emboldenedTwin(item->analysis.font) : nullptr;
        bool plain = bold != nullptr;
        for (int i = 0; plain && i < g->num_glyphs; ++i) plain = !(g->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG);
        if (!plain) {
            cairo_move_to(cr_, x, y);
            pango_cairo_show_glyph_item(cr_, text, run);
            x += width;
            continue;
        }
        glyphs.clear();
        clusters.clear();
        int advance = 0, inCluster = 0;
        for (int i = 0; i < g->num_glyphs; ++i) {
            const PangoGlyphInfo& info = g->glyphs[i];
            glyphs.push_back({info.glyph, x + double(advance + info.geometry.x_offset) / PANGO_SCALE,
                              y + double(info.geometry.y_offset) / PANGO_SCALE});
            advance += info.geometry.width;
            ++inCluster;
            // A cluster: the glyphs that share a text offset, and the bytes up to the next one.
            const int next = i + 1 < g->num_glyphs ? g->log_clusters[i + 1] : item->length;
            if (next == g->log_clusters[i]) continue;
            clusters.push_back({next - g->log_clusters[i], inCluster});
            inCluster = 0;
        }
        cairo_set_scaled_font(cr_, bold);
        cairo_show_text_glyphs(cr_, text + item->offset, item->length, glyphs.data(), int(glyphs.size()),
                               clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
        x += width;
    }
}

}  // namespace platform
