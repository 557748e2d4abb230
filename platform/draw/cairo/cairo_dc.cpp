// SPDX-License-Identifier: MIT
#include "platform/draw/cairo/cairo_dc.h"

#include "pdf417/dib.h"
#include "platform/codepage.h"
#include "platform/draw/text_layout.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Font size at which a face's proportions are read.
constexpr double REFERENCE_EM = 1000.0;

struct FaceProportions {
    double ascent;   // per em
    double descent;  // per em
};

uint16_t readU16(const char* p) {
    return uint16_t((unsigned char)p[0] << 8 | (unsigned char)p[1]);
}

// GDI sizes a font by the OS/2 table's Windows ascent and descent; read them, or
// fall back on Pango's metrics for a face without that table.
FaceProportions proportionsOf(PangoFont* font) {
    FaceProportions p{0.0, 0.0};
    hb_font_t* hb = pango_font_get_hb_font(font);
    if (hb) {
        hb_face_t* face = hb_font_get_face(hb);
        unsigned upem = hb_face_get_upem(face);
        hb_blob_t* blob = hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2'));
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob, &length);
        if (data && length >= 78 && upem > 0) {
            p.ascent = readU16(data + 74) / double(upem);
            p.descent = readU16(data + 76) / double(upem);
        }
        hb_blob_destroy(blob);
    }
    if (p.ascent + p.descent <= 0.0) {
        PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
        p.ascent = pango_font_metrics_get_ascent(m) / (PANGO_SCALE * REFERENCE_EM);
        p.descent = pango_font_metrics_get_descent(m) / (PANGO_SCALE * REFERENCE_EM);
        pango_font_metrics_unref(m);
    }
    if (p.ascent + p.descent <= 0.0) p = {0.88, 0.12};
    return p;
}

// Device units per inch of a fresh device context's default font (12 points).
constexpr int DEFAULT_POINTS = 12;

// The weight from which GDI emboldens a face that has only a regular weight.
constexpr int SYNTHETIC_BOLD_WEIGHT = 600;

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

class CairoDeviceContext::CairoFont final : public Font {
public:
    CairoFont(const FontSpec& spec, PangoFontDescription* description, std::string family,
              CellMetrics metrics, bool emboldened)
        : spec_(spec), description_(description), family_(std::move(family)), metrics_(metrics),
          emboldened_(emboldened) {}
    ~CairoFont() override { pango_font_description_free(description_); }
    const FontSpec& spec() const override { return spec_; }
    const PangoFontDescription* description() const { return description_; }
    const std::string& family() const { return family_; }
    const CellMetrics& metrics() const { return metrics_; }
    int cellHeight() const { return metrics_.ascent + metrics_.descent; }
    // Drawn with the regular face emboldened.
    bool emboldened() const { return emboldened_; }

private:
    FontSpec spec_;
    PangoFontDescription* description_;
    std::string family_;
    CellMetrics metrics_;
    bool emboldened_;
};

CairoDeviceContext::CairoDeviceContext(cairo_t* cr, int dpi, FontMap fonts)
    : cr_(cr), dpi_(dpi > 0 ? dpi : 600), fonts_(std::move(fonts)), pango_(pango_cairo_create_context(cr)) {
    // Unhinted outlines and positions: text scales with the page, as on a printer.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(pango_, FALSE);
    // GDI draws each character with the glyph of the character map, in no language's
    // local forms: Noto's SC faces give digits after Latin letters other glyphs by
    // their 'locl' feature.
    attributes_ = pango_attr_list_new();
    pango_attr_list_insert(attributes_, pango_attr_font_features_new("locl=0"));

    FontSpec own;
    own.height = (DEFAULT_POINTS * dpi_ + 36) / 72;
    own.face = "\xCB\xCE\xCC\xE5";  // 宋体
    ownFont_ = makeFont(own);
    current_ = ownFont_.get();
}

CairoDeviceContext::~CairoDeviceContext() {
    for (const EmboldenedFont& e : emboldened_) {
        cairo_scaled_font_destroy(e.regular);
        cairo_scaled_font_destroy(e.bold);
    }
    pango_attr_list_unref(attributes_);
    g_object_unref(pango_);
}

std::unique_ptr<CairoDeviceContext::CairoFont> CairoDeviceContext::makeFont(const FontSpec& spec) const {
    std::string family = fonts_.familyFor(spec.face);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    // A face of the map stands for a Windows face with a regular weight only, which
    // GDI emboldens for a bold weight; another face is matched by its weight.
    int weight = spec.weight <= 0 ? 400 : std::clamp(spec.weight, 100, 1000);
    const bool mapped = fonts_.maps(spec.face);
    const bool emboldened = mapped && weight >= SYNTHETIC_BOLD_WEIGHT;
    if (mapped) weight = 400;
    pango_font_description_set_weight(description, PangoWeight(weight));
    pango_font_description_set_style(description, spec.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, REFERENCE_EM * PANGO_SCALE);

    FaceProportions p{0.88, 0.12};
    if (PangoFont* loaded = pango_context_load_font(pango_, description)) {
        p = proportionsOf(loaded);
        g_object_unref(loaded);
    }
    // A positive height is the cell (ascent + descent), a negative one the em.
    int height = spec.height != 0 ? spec.height : (DEFAULT_POINTS * dpi_ + 36) / 72;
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
    pango_font_description_set_absolute_size(description, m.emSize * PANGO_SCALE);
    return std::make_unique<CairoFont>(spec, description, std::move(family), m, emboldened);
}

std::unique_ptr<Font> CairoDeviceContext::createFont(const FontSpec& spec) { return makeFont(spec); }

CellMetrics CairoDeviceContext::metricsOf(const Font& font) const {
    auto* f = dynamic_cast<const CairoFont*>(&font);
    return f ? f->metrics() : CellMetrics{};
}

std::string CairoDeviceContext::familyOf(const Font& font) const {
    auto* f = dynamic_cast<const CairoFont*>(&font);
    return f ? f->family() : std::string();
}

Font* CairoDeviceContext::selectFont(Font* font) {
    auto* f = dynamic_cast<CairoFont*>(font);
    if (!f) return nullptr;
    Font* displaced = current_;
    current_ = f;
    return displaced;
}

void CairoDeviceContext::fillDots(double x, double y, double width, double height, double grey) {
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
}

int CairoDeviceContext::drawText(const char* text, int count, const Rect& r, unsigned format) {
    if (!text) return 0;
    std::string_view gbk(text, count < 0 ? std::strlen(text) : size_t(count));
    const CairoFont& font = *current_;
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
    pango_context_set_font_description(pango_, font.description());
    std::unique_ptr<PangoGlyphString, void (*)(PangoGlyphString*)> glyphs(pango_glyph_string_new(),
                                                                          pango_glyph_string_free);
    MeasureText measure = [&](size_t begin, size_t end) {
        const std::string run = runText(begin, end);
        GList* items = pango_itemize(pango_, run.c_str(), 0, int(run.size()), attributes_, nullptr);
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

    PangoLayout* layout = pango_layout_new(pango_);
    pango_layout_set_font_description(layout, font.description());
    pango_layout_set_attributes(layout, attributes_);
    auto setRun = [&](size_t begin, size_t end) {
        const std::string run = runText(begin, end);
        pango_layout_set_text(layout, run.c_str(), int(run.size()));
    };
    auto width = [&]() {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return logical.width / double(PANGO_SCALE);
    };

    cairo_save(cr_);
    cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr_);
    pango_cairo_update_context(cr_, pango_);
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
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        if (font.emboldened())
            showEmboldened(line);
        else
            pango_cairo_show_layout_line(cr_, line);
    }
    cairo_restore(cr_);
    g_object_unref(layout);
    return int(lines.size()) * cell;
}

cairo_scaled_font_t* CairoDeviceContext::emboldenedTwin(PangoFont* font) {
    if (!PANGO_IS_CAIRO_FONT(font) || !PANGO_IS_FC_FONT(font)) return nullptr;
    cairo_scaled_font_t* regular = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!regular) return nullptr;
    for (const EmboldenedFont& e : emboldened_) {
        if (e.regular == regular) return e.bold;
    }
    // The same file and face with FontConfig's emboldening: Cairo then draws the
    // regular outlines emboldened.
    FcPattern* pattern = FcPatternDuplicate(pango_fc_font_get_pattern(PANGO_FC_FONT(font)));
    if (!pattern) return nullptr;
    FcPatternDel(pattern, FC_EMBOLDEN);
    FcPatternAddBool(pattern, FC_EMBOLDEN, FcTrue);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    cairo_matrix_t fontMatrix, ctm;
    cairo_scaled_font_get_font_matrix(regular, &fontMatrix);
    cairo_scaled_font_get_ctm(regular, &ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(regular, options);
    cairo_scaled_font_t* bold = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    if (cairo_scaled_font_status(bold) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(bold);
        return nullptr;
    }
    emboldened_.push_back({cairo_scaled_font_reference(regular), bold});
    return bold;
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

bool CairoDeviceContext::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    return true;
}

// The pen is GDI's default: solid black, one dot wide. A line covers the dots from
// its start up to, not including, its end.
bool CairoDeviceContext::lineTo(int x, int y) {
    if (y == y_ && x != x_) {
        int from = x > x_ ? x_ : x + 1;
        fillDots(from, y, std::abs(x - x_), 1, 0.0);
    } else if (x == x_ && y != y_) {
        int from = y > y_ ? y_ : y + 1;
        fillDots(x, from, 1, std::abs(y - y_), 0.0);
    } else if (x != x_ || y != y_) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 1.0);
        cairo_move_to(cr_, x_ + 0.5, y_ + 0.5);
        cairo_line_to(cr_, x + 0.5, y + 0.5);
        cairo_stroke(cr_);
    }
    x_ = x;
    y_ = y;
    return true;
}

// Outline inside the rectangle, on its first and last rows and columns; the inside
// filled with the default white brush.
bool CairoDeviceContext::rectangle(const Rect& r) {
    int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    if (right - left < 2 || bottom - top < 2) return true;
    fillDots(left, top, right - left, bottom - top, 1.0);
    fillDots(left, top, right - left, 1, 0.0);
    fillDots(left, bottom - 1, right - left, 1, 0.0);
    fillDots(left, top, 1, bottom - top, 0.0);
    fillDots(right - 1, top, 1, bottom - top, 0.0);
    return true;
}

int CairoDeviceContext::setStretchMode(int mode) {
    if (mode < 1 || mode > 4) return 0;
    int previous = stretchMode_;
    stretchMode_ = mode;
    return previous;
}

namespace {

// The DIB's pixels as an opaque Cairo image, top row first; null for a layout this
// backend does not read.
cairo_surface_t* imageOfDib(const Dib& dib) {
    if (!dib.bits || dib.width <= 0 || dib.height == 0 || dib.compression != 0) return nullptr;
    if (dib.bitCount != 16 && dib.bitCount != 24 && dib.bitCount != 32) return nullptr;
    const int64_t rows = int64_t(pdf417::dibRows(dib.height));
    const int64_t stride = pdf417::dibRowStride(dib.width, dib.bitCount);
    if (rows > 32767 || dib.width > 32767 || uint64_t(stride * rows) > dib.bitsSize) return nullptr;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dib.width, int(rows));
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    cairo_surface_flush(image);
    unsigned char* out = cairo_image_surface_get_data(image);
    const int outStride = cairo_image_surface_get_stride(image);
    for (int64_t y = 0; y < rows; ++y) {
        const int64_t stored = dib.height > 0 ? rows - 1 - y : y;
        const uint8_t* in = dib.bits + stored * stride;
        auto* row = reinterpret_cast<uint32_t*>(out + y * outStride);
        for (int x = 0; x < dib.width; ++x) {
            uint32_t r, g, b;
            if (dib.bitCount == 16) {
                uint32_t v = pdf417::get16(in + 2 * x);
                r = (v >> 10 & 31) * 255 / 31;
                g = (v >> 5 & 31) * 255 / 31;
                b = (v & 31) * 255 / 31;
            } else {
                const uint8_t* p = in + x * (dib.bitCount / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            row[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
}

}  // namespace

int CairoDeviceContext::stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                                   int ySrc, int srcWidth, int srcHeight, const Dib& dib, uint32_t rop) {
    if (rop != ROP_SRCCOPY || srcWidth <= 0 || srcHeight <= 0 || destWidth == 0 || destHeight == 0) return 0;
    cairo_surface_t* image = imageOfDib(dib);
    if (!image) return 0;
    const int rows = cairo_image_surface_get_height(image);
    if (xSrc < 0 || ySrc < 0 || xSrc + srcWidth > dib.width || ySrc + srcHeight > rows) {
        cairo_surface_destroy(image);
        return 0;
    }
    cairo_save(cr_);
    cairo_translate(cr_, xDest, yDest);
    cairo_scale(cr_, double(destWidth) / srcWidth, double(destHeight) / srcHeight);
    cairo_set_source_surface(cr_, image, -xSrc, -ySrc);
    // Halftone averages when shrinking; enlarged modules keep their sharp edges.
    bool shrinking = std::abs(destWidth) < srcWidth || std::abs(destHeight) < srcHeight;
    cairo_filter_t filter = stretchMode_ == STRETCH_HALFTONE && shrinking ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
    cairo_pattern_set_filter(cairo_get_source(cr_), filter);
    cairo_rectangle(cr_, 0, 0, srcWidth, srcHeight);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(image);
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS ? srcHeight : 0;
}

namespace {

// Lets a PDF take the JPEG file as it is instead of coding the image's pixels again.
// Set after the pixels: marking the surface dirty drops it.
bool attachJpeg(cairo_surface_t* image, const std::vector<uint8_t>& jpeg) {
    void* copy = std::malloc(jpeg.size());
    if (!copy) return false;
    std::memcpy(copy, jpeg.data(), jpeg.size());
    return cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_JPEG, static_cast<unsigned char*>(copy), jpeg.size(),
                                       std::free, copy) == CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* imageOfPixels(const PixelImage& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    if (pixels.pixels.size() < size_t(pixels.width) * size_t(pixels.height)) return nullptr;
    cairo_surface_t* image =
        cairo_image_surface_create(pixels.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    cairo_surface_flush(image);
    unsigned char* out = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out + y * stride);
        const uint32_t* in = pixels.pixels.data() + size_t(y) * pixels.width;
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t p = in[x], a = p >> 24;
            if (a == 255) {
                row[x] = p;
                continue;
            }
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | premultiply(p >> 16 & 255) << 16 | premultiply(p >> 8 & 255) << 8 |
                     premultiply(p & 255);
        }
    }
    cairo_surface_mark_dirty(image);
    if (!pixels.jpeg.empty()) attachJpeg(image, pixels.jpeg);
    return image;
}

// An image of the JPEG's size that stands for its file alone: a PDF embeds the file
// and never reads the image's pixels, so the JPEG need not be decoded.
cairo_surface_t* imageOfJpeg(const PixelImage& jpeg) {
    if (jpeg.width <= 0 || jpeg.height <= 0 || jpeg.jpeg.empty()) return nullptr;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, jpeg.width, jpeg.height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS || !attachJpeg(image, jpeg.jpeg)) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return image;
}

}  // namespace

bool CairoDeviceContext::drawPicture(const Picture& picture, const Rect& r) {
    PixelImage pixels;
    cairo_surface_t* image = nullptr;
    if (cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_PDF && picture.toJpeg(pixels))
        image = imageOfJpeg(pixels);
    if (!image) {
        pixels = PixelImage();
        if (!picture.toPixels(pixels) || !(image = imageOfPixels(pixels))) return false;
    }

    const int width = r.right - r.left, height = r.bottom - r.top;
    bool drawn = true;
    if (width != 0 && height != 0) {
        cairo_save(cr_);
        cairo_translate(cr_, r.left, r.top);
        cairo_scale(cr_, double(width) / pixels.width, double(height) / pixels.height);
        cairo_set_source_surface(cr_, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        // On a raster page the edge pixels are stretched out to the rectangle's edge
        // instead of fading; a vector page places the picture exactly anyway.
        if (cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE)
            cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr_, 0, 0, pixels.width, pixels.height);
        cairo_fill(cr_);
        cairo_restore(cr_);
        drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(image);
    return drawn;
}

}  // namespace platform
