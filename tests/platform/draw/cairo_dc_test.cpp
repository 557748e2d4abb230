// SPDX-License-Identifier: MIT
// The Cairo/Pango device context, on a small raster page: font cells as GDI sizes
// them, text inside its rectangle, DrawText's line behaviours, GDI's line and
// rectangle pixels, stretched bitmaps and pictures.
#include "platform/draw/cairo/cairo_dc.h"

#include "platform/codepage.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>

#include <memory>
#include <string>

namespace {

using namespace platform;

const std::string HEITI = "\xBA\xDA\xCC\xE5";
const std::string SONGTI = "\xCB\xCE\xCC\xE5";

class Page : public testing::Test {
protected:
    static constexpr int W = 1200, H = 800;
    void SetUp() override {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        dc_ = std::make_unique<CairoDeviceContext>(cr_, 600);
    }
    void TearDown() override {
        dc_.reset();
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    uint32_t pixel(int x, int y) {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x] & 0xFFFFFF;
    }
    bool dark(int x, int y) { return (pixel(x, y) & 0xFF) < 128; }

    struct Box {
        int left = W, top = H, right = -1, bottom = -1;  // right and bottom inclusive
        bool empty() const { return right < 0; }
    };
    // The box of the pixels darker than mid-grey in a region.
    Box ink(int left, int top, int right, int bottom) {
        Box b;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (!dark(x, y)) continue;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }
    Box allInk() { return ink(0, 0, W, H); }

    std::unique_ptr<Font> font(const std::string& face, int height, int weight = 400) {
        FontSpec spec;
        spec.face = face;
        spec.height = height;
        spec.weight = weight;
        return dc_->createFont(spec);
    }
    void text(const std::string& utf8, Rect r, unsigned format) {
        std::string gbk = utf8ToGbk(utf8);
        dc_->drawText(gbk.data(), int(gbk.size()), r, format);
    }

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoDeviceContext> dc_;
};

// A positive height is the cell, as in GDI: the forms' heights at 600 and 300 dpi.
TEST_F(Page, FontCellsHaveTheRequestedHeight) {
    struct Face {
        std::string face;
        int weight;
        const char* family;
    };
    const Face faces[] = {{HEITI, 700, "Noto Sans CJK SC"}, {HEITI, 400, "Noto Sans CJK SC"}, {SONGTI, 400, "Noto Serif CJK SC"}};
    for (const Face& f : faces) {
        for (int height : {183, 100, 75, 67, 92, 50, 38, 33}) {
            auto made = font(f.face, height, f.weight);
            ASSERT_TRUE(made);
            CellMetrics m = dc_->metricsOf(*made);
            EXPECT_EQ(m.ascent + m.descent, height) << f.family << " " << height;
            EXPECT_GT(m.ascent, 3 * m.descent) << "the baseline sits low in a CJK cell";
            EXPECT_EQ(dc_->familyOf(*made), f.family);
        }
    }
    // A negative height is the em; the cell is larger.
    CellMetrics em = dc_->metricsOf(*font(SONGTI, -100));
    EXPECT_DOUBLE_EQ(em.emSize, 100.0);
    EXPECT_GT(em.ascent + em.descent, 130);
}

TEST_F(Page, LinesAreOneCellApartAndInkStaysInTheCell) {
    auto f = font(SONGTI, 100);
    dc_->selectFont(f.get());
    text("国\n国", {100, 100, 400, 700}, TEXT_CENTER);
    Box first = ink(0, 0, W, 200), second = ink(0, 200, W, 300);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_GE(first.top, 100);
    EXPECT_LT(first.bottom, 200);
    EXPECT_EQ(second.top - first.top, 100);
    EXPECT_EQ(second.bottom - first.bottom, 100);
    EXPECT_TRUE(ink(0, 300, W, H).empty());
    // Centred across 100..400.
    EXPECT_LE(std::abs((first.left + first.right) / 2 - 250), 3);
}

TEST_F(Page, TextIsClippedToItsRectangle) {
    auto f = font(SONGTI, 100);
    dc_->selectFont(f.get());
    const Rect r{200, 100, 500, 150};  // half a line high, too narrow
    text("因公护照申请表因公护照申请表", r, TEXT_SINGLELINE);
    Box left = allInk();
    ASSERT_FALSE(left.empty());
    EXPECT_GE(left.left, r.left);
    EXPECT_LT(left.right, r.right);
    EXPECT_GE(left.right, r.right - 20) << "the line runs to the edge and is cut there";
    EXPECT_GE(left.top, r.top);
    EXPECT_LT(left.bottom, r.bottom);

    text("因公护照申请表因公护照申请表", {200, 300, 500, 400}, TEXT_SINGLELINE | TEXT_CENTER);
    Box centred = ink(0, 250, W, H);
    EXPECT_LE(centred.left, 210) << "cut on both sides";
    EXPECT_GE(centred.right, 490);
    EXPECT_GE(centred.left, 200);
    EXPECT_LT(centred.right, 500);
}

TEST_F(Page, WordBreakWrapsAndEditControlDropsAPartlyVisibleLastLine) {
    auto f = font(HEITI, 100);
    dc_->selectFont(f.get());
    // A character is 100 / 1.448 = 69 units wide: three fit in 250.
    text("甲乙丙丁戊己庚辛", {0, 0, 250, 250}, TEXT_WORDBREAK);
    text("甲乙丙丁戊己庚辛", {600, 0, 850, 250}, TEXT_WORDBREAK | TEXT_EDITCONTROL);
    for (int x0 : {0, 600}) {
        for (int line = 0; line < 2; ++line) {
            Box b = ink(x0, line * 100, x0 + 300, line * 100 + 100);
            ASSERT_FALSE(b.empty()) << x0 << " line " << line;
            EXPECT_GE(b.right - b.left, 180) << "three characters";
            EXPECT_LT(b.right, x0 + 250);
        }
    }
    EXPECT_FALSE(ink(0, 200, 300, 250).empty()) << "the third line, cut at the bottom";
    EXPECT_TRUE(ink(600, 200, 900, 300).empty()) << "edit control: not drawn at all";
    EXPECT_TRUE(ink(0, 250, 300, H).empty());
}

// Wrapping decides by the width Pango lays the line out with: a box exactly that wide
// keeps the text on one line, one dot less wraps its last character.
TEST_F(Page, WrappingUsesTheWidthTheLineIsDrawnWith) {
    auto f = font(SONGTI, 100);
    dc_->selectFont(f.get());
    auto drawnWidth = [&](const std::string& utf8) {
        PangoLayout* layout = pango_cairo_create_layout(cr_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
        pango_layout_context_changed(layout);
        PangoFontDescription* description = pango_font_description_from_string("Noto Serif CJK SC");
        pango_font_description_set_absolute_size(description, dc_->metricsOf(*f).emSize * PANGO_SCALE);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        PangoAttrList* attributes = pango_attr_list_new();  // the character map's glyphs, as drawn
        pango_attr_list_insert(attributes, pango_attr_font_features_new("locl=0"));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        g_object_unref(layout);
        return logical.width / double(PANGO_SCALE);
    };
    // Han text, Latin with the digits it shapes differently, and the two mixed.
    for (const char* utf8 : {"因公护照申请表", "SE0000317", "江外审〔2026〕第0317号"}) {
        const int width = int(std::ceil(drawnWidth(utf8)));
        for (int box : {width, width - 1}) {
            SCOPED_TRACE(std::string(utf8) + " in " + std::to_string(box));
            cairo_set_source_rgb(cr_, 1, 1, 1);
            cairo_paint(cr_);
            text(utf8, {50, 100, 50 + box, 300}, TEXT_WORDBREAK | TEXT_EDITCONTROL);
            EXPECT_FALSE(ink(0, 100, W, 200).empty());
            EXPECT_EQ(ink(0, 200, W, 300).empty(), box == width);
        }
    }
}

// A digit is drawn with the glyph of the character map wherever it stands: after
// Latin letters as after Han. At em 250 the advances are whole dots (S 149, 国 250),
// so both zeros start at x = 350.
TEST_F(Page, DigitsLookTheSameAfterLatinLettersAsAfterHan) {
    auto f = font(HEITI, 362);
    ASSERT_DOUBLE_EQ(dc_->metricsOf(*f).emSize, 250.0);
    dc_->selectFont(f.get());
    text("S0", {201, 0, W, 400}, TEXT_SINGLELINE);
    text("国0", {100, 400, W, 800}, TEXT_SINGLELINE);
    int inked = 0;
    for (int y = 0; y < 362; ++y) {
        for (int x = 350; x < 350 + 139; ++x) {
            ASSERT_EQ(pixel(x, y), pixel(x, y + 400)) << x << "," << y;
            inked += dark(x, y);
        }
    }
    EXPECT_GT(inked, 2000) << "a zero drawn";
}

// GDI emboldens the Windows faces, which have one weight: a bold font is the regular
// face drawn thicker, with the regular advances and cell.
TEST_F(Page, BoldIsTheRegularFaceEmboldened) {
    auto regular = font(HEITI, 100), bold = font(HEITI, 100, 700);
    EXPECT_EQ(dc_->familyOf(*bold), "Noto Sans CJK SC");
    EXPECT_EQ(dc_->metricsOf(*bold).emSize, dc_->metricsOf(*regular).emSize);
    auto inkOf = [&](Font* f, int top) {
        dc_->selectFont(f);
        text("因公护照申请表", {0, top, W, top + 200}, TEXT_SINGLELINE | TEXT_CENTER);
        Box b = ink(0, top, W, top + 200);
        int dots = 0;
        for (int y = b.top; y <= b.bottom; ++y) {
            for (int x = b.left; x <= b.right; ++x) dots += dark(x, y);
        }
        return std::pair{b, dots};
    };
    const auto [r, regularDots] = inkOf(regular.get(), 0);
    const auto [b, boldDots] = inkOf(bold.get(), 400);
    EXPECT_GT(boldDots, regularDots * 5 / 4);
    EXPECT_LE(std::abs(b.left - r.left), 3) << "same advances: centred alike";
    EXPECT_GE(b.right, r.right);
    EXPECT_LE(b.right, r.right + 8);
    EXPECT_LE(std::abs(b.top - 400 - r.top), 3);
}

// Bytes that form no GBK character are drawn as the character they convert to,
// wherever they stand in the text and however it wraps.
TEST_F(Page, BytesThatAreNoCharacterDrawAsTheirReplacement) {
    auto f = font(SONGTI, 100);
    dc_->selectFont(f.get());
    for (const std::string gbk : {"\xB9\xFA\xFF\xB9\xFA", "A\x81", "\xB9\xFA\x81\x20\xB9\xFA\xB9\xFA\xB9\xFA"}) {
        const std::string replaced = utf8ToGbk(gbkToUtf8(gbk));
        ASSERT_NE(replaced, gbk);
        for (unsigned format : {TEXT_SINGLELINE, TEXT_WORDBREAK}) {
            SCOPED_TRACE(replaced + " " + std::to_string(format));
            auto boxOf = [&](const std::string& bytes) {
                cairo_set_source_rgb(cr_, 1, 1, 1);
                cairo_paint(cr_);
                dc_->drawText(bytes.data(), int(bytes.size()), {0, 0, 250, 400}, format);
                return allInk();
            };
            const Box expected = boxOf(replaced), drawn = boxOf(gbk);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(drawn.left, expected.left);
            EXPECT_EQ(drawn.right, expected.right);
            EXPECT_EQ(drawn.top, expected.top);
            EXPECT_EQ(drawn.bottom, expected.bottom);
        }
    }
}

TEST_F(Page, TextCellsArePaintedOnAnOpaqueWhiteBackground) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_rectangle(cr_, 0, 0, 600, 300);
    cairo_fill(cr_);
    auto f = font(SONGTI, 100);
    dc_->selectFont(f.get());
    text("一", {100, 100, 600, 300}, TEXT_SINGLELINE);
    EXPECT_FALSE(dark(102, 104)) << "inside the cell, above the stroke";
    EXPECT_TRUE(dark(150, 150)) << "the stroke";
    EXPECT_TRUE(dark(100 + 75, 104)) << "past the character's advance";
    EXPECT_TRUE(dark(102, 202)) << "below the cell";
}

TEST_F(Page, LinesCoverTheirDotsUpToButNotIncludingTheEnd) {
    dc_->moveTo(10, 5);
    dc_->lineTo(20, 5);
    dc_->moveTo(20, 7);
    dc_->lineTo(10, 7);
    dc_->moveTo(30, 10);
    dc_->lineTo(30, 20);  // down
    dc_->lineTo(40, 20);  // on from the current position
    for (int x = 5; x < 25; ++x) {
        EXPECT_EQ(dark(x, 5), x >= 10 && x < 20) << x;
        EXPECT_EQ(dark(x, 7), x > 10 && x <= 20) << x;
        EXPECT_FALSE(dark(x, 6));
    }
    for (int y = 5; y < 25; ++y) EXPECT_EQ(dark(30, y), y >= 10 && y <= 20) << y;
    EXPECT_TRUE(dark(39, 20));
    EXPECT_FALSE(dark(40, 20));
}

TEST_F(Page, RectangleOutlinesInsideItselfAndFillsWhite) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    cairo_set_source_rgb(cr_, 0.5, 0.5, 0.5);
    cairo_rectangle(cr_, 0, 0, 100, 100);
    cairo_fill(cr_);
    dc_->rectangle({10, 20, 50, 60});
    EXPECT_EQ(pixel(10, 20), 0u);
    EXPECT_EQ(pixel(49, 59), 0u);
    EXPECT_EQ(pixel(49, 30), 0u);
    EXPECT_EQ(pixel(11, 21), 0xFFFFFFu);
    EXPECT_EQ(pixel(48, 58), 0xFFFFFFu);
    EXPECT_NE(pixel(50, 40), 0xFFFFFFu) << "right of the rectangle";
    EXPECT_NE(pixel(30, 60), 0xFFFFFFu) << "below it";
    EXPECT_NE(pixel(50, 40), 0u);
}

// A 2 x 2 DIB, stored bottom-up, 16 bits per pixel with row padding.
TEST_F(Page, StretchedBitmapsKeepSharpModulesAndTheirOrientation) {
    const uint8_t bits[] = {
        0x00, 0x00, 0xFF, 0x7F,  // bottom row: black, white
        0xFF, 0x7F, 0x00, 0x00,  // top row: white, black
    };
    Dib dib;
    dib.width = 2;
    dib.height = 2;
    dib.bitCount = 16;
    dib.bits = bits;
    dib.bitsSize = sizeof bits;
    dc_->setStretchMode(STRETCH_HALFTONE);
    EXPECT_EQ(dc_->stretchDib(100, 100, 41, 20, 0, 0, 2, 2, dib, ROP_SRCCOPY), 2);
    EXPECT_EQ(pixel(100, 100), 0xFFFFFFu);
    EXPECT_EQ(pixel(119, 109), 0xFFFFFFu);
    EXPECT_EQ(pixel(121, 100), 0u);
    EXPECT_EQ(pixel(140, 109), 0u);
    EXPECT_EQ(pixel(100, 110), 0u);
    EXPECT_EQ(pixel(140, 119), 0xFFFFFFu);
    EXPECT_EQ(pixel(99, 105), 0xFFFFFFu);  // untouched paper around it
    EXPECT_EQ(pixel(141, 105), 0xFFFFFFu);

    Dib eightBit = dib;
    eightBit.bitCount = 8;
    Dib cut = dib;
    cut.bitsSize = 7;
    EXPECT_EQ(dc_->stretchDib(0, 0, 50, 50, 0, 0, 2, 2, eightBit, ROP_SRCCOPY), 0);
    EXPECT_EQ(dc_->stretchDib(0, 0, 50, 50, 0, 0, 2, 2, cut, ROP_SRCCOPY), 0);
    EXPECT_EQ(dc_->stretchDib(0, 0, 50, 50, 0, 0, 3, 2, dib, ROP_SRCCOPY), 0) << "source outside the bitmap";
    EXPECT_TRUE(ink(0, 0, 60, 60).empty());
}

class TwoPixels final : public Picture {
public:
    int widthHimetric() const override { return 53; }
    int heightHimetric() const override { return 26; }
    bool saveToBytes(std::vector<uint8_t>&) const override { return false; }
    bool toPixels(PixelImage& out) const override {
        out.width = 2;
        out.height = 1;
        out.pixels = {0xFFFF0000u, 0xFF0000FFu};
        return true;
    }
};

TEST_F(Page, PicturesFillTheirRectangleExactly) {
    EXPECT_TRUE(dc_->drawPicture(TwoPixels(), {100, 100, 300, 150}));
    EXPECT_EQ(pixel(100, 100), 0xFF0000u);
    EXPECT_EQ(pixel(150, 149), 0xFF0000u);
    EXPECT_EQ(pixel(299, 100), 0x0000FFu);
    EXPECT_EQ(pixel(250, 149), 0x0000FFu);
    EXPECT_EQ(pixel(99, 120), 0xFFFFFFu);
    EXPECT_EQ(pixel(300, 120), 0xFFFFFFu);
    EXPECT_EQ(pixel(200, 150), 0xFFFFFFu);
}

TEST_F(Page, FontsComeBackFromSelectionAndForeignFontsAreRefused) {
    auto a = font(SONGTI, 100), b = font(HEITI, 50);
    Font* own = dc_->selectFont(a.get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(dc_->selectFont(b.get()), a.get());
    EXPECT_EQ(dc_->selectFont(own), b.get());

    class Foreign final : public Font {
        FontSpec spec_;
    public:
        const FontSpec& spec() const override { return spec_; }
    } foreign;
    EXPECT_EQ(dc_->selectFont(&foreign), nullptr);
    EXPECT_EQ(dc_->selectFont(own), own) << "still the device context's own font";
}

}  // namespace
