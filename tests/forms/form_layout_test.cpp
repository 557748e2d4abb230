// SPDX-License-Identifier: MIT
// The two forms against their layout tables: what each draws, in which order, in which
// font, and that every font they make is released, at 600 and at 300 dots per inch.
#include "forms/form_layout.h"
#include "forms/form_record.h"
#include "forms/form_style.h"
#include "tests/forms/drawing_test_support.h"
#include "tests/forms/record_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using forms::TextStyle;

// A drawing call and the style of the font its text was drawn in.
constexpr int NO_TEXT = -1;

struct Drawn {
    std::string line;  // RecordingDeviceContext::describe, texts in UTF-8
    int style = NO_TEXT;
};

std::string textLine(const std::string& gbk, const platform::Rect& box, unsigned flags) {
    platform::RecordedCall call;
    call.kind = "text";
    call.args = {box.left, box.top, box.right, box.bottom, int(flags)};
    call.text = gbk;
    return platform::RecordingDeviceContext::describe(call);
}

std::string pointsLine(const char* kind, std::vector<int> args) {
    platform::RecordedCall call;
    call.kind = kind;
    call.args = std::move(args);
    return platform::RecordingDeviceContext::describe(call);
}

// What the layout says a form draws, read from its table: the symbol into its box,
// the title, the frame, the lines and corner marks, the labels, the notes, and each
// value (with the field it is joined to) in its box. Texts carry their style.
std::vector<Drawn> fromTable(const forms::FormLayout& layout, int symbolWidth, int symbolHeight) {
    const platform::Rect& b = forms::BARCODE_BOX;
    std::vector<Drawn> out = {
        {"stretchmode 4", NO_TEXT},
        {pointsLine("stretchdib", {b.left, b.top, b.right - b.left, b.bottom - b.top, 0, 0, symbolWidth,
                                   symbolHeight, 16, int(platform::ROP_SRCCOPY)}),
         NO_TEXT},
        {textLine(layout.title, forms::TITLE_BOX, forms::TITLE_FLAGS), int(TextStyle::Title)},
        {pointsLine("rectangle", {layout.frame.left, layout.frame.top, layout.frame.right, layout.frame.bottom}), NO_TEXT},
    };
    for (const forms::Segment& s : layout.lines) {
        out.push_back({pointsLine("moveto", {s.x1, s.y1}), NO_TEXT});
        out.push_back({pointsLine("lineto", {s.x2, s.y2}), NO_TEXT});
    }
    for (const forms::FixedText& t : layout.labels) out.push_back({textLine(t.text, t.box, t.flags), int(TextStyle::Label)});
    for (const forms::FixedText& t : layout.notes) out.push_back({textLine(t.text, t.box, t.flags), int(TextStyle::Note)});
    for (const forms::ValueText& v : layout.values) {
        std::string name;
        for (const forms::FormRecordField& f : forms::formRecordFields) {
            if (f.text == v.field) name = f.name + name;
            if (v.joined && f.text == v.joined) name += f.name;
        }
        out.push_back({textLine(name, v.box, v.flags), int(TextStyle::Value)});
    }
    return out;
}

// What a form drew, fonts aside, each text with the style its font was made for.
std::vector<Drawn> drawnCalls(platform::RecordingDeviceContext& dc, std::vector<std::string>* unknownFonts) {
    std::map<int, platform::FontSpec> fonts;
    for (const platform::RecordedCall& c : dc.calls()) {
        if (c.kind != "font") continue;
        platform::FontSpec spec;
        spec.height = c.args[1];
        spec.weight = c.args[5];
        spec.face = c.text;
        fonts[c.args[0]] = spec;
    }
    auto styleOf = [&](int fontId) {
        for (TextStyle style : {TextStyle::Title, TextStyle::Label, TextStyle::Note, TextStyle::Value, TextStyle::SmallValue}) {
            const platform::FontSpec wanted = forms::styleFont(style, dc.logPixelsY());
            const platform::FontSpec& made = fonts[fontId];
            if (made.height == wanted.height && made.weight == wanted.weight && made.face == wanted.face) return style;
        }
        unknownFonts->push_back("#" + std::to_string(fontId));
        return TextStyle::Value;
    };
    std::vector<Drawn> out;
    for (const platform::RecordedCall& c : dc.calls()) {
        if (c.kind == "font" || c.kind == "select" || c.kind == "release" || c.kind == "picture") continue;
        out.push_back({platform::RecordingDeviceContext::describe(c), c.kind == "text" ? int(styleOf(c.fontId)) : NO_TEXT});
    }
    return out;
}

struct FormCase {
    const char* name;
    const forms::FormLayout* layout;
    const char* barcodeText;
    size_t pictures;  // the person form ends with its three pictures
};

const FormCase FORMS[] = {
    {"person", &forms::PERSON_FORM, "2|cGVyc29u|", 3},
    {"group", &forms::GROUP_FORM, "1|Z3JvdXA=|$pictures|are|text", 0},
};

class FormLayoutTest : public testing::TestWithParam<int> {
protected:
    // The form drawn from a record whose values name their fields, with three pictures.
    static void draw(const FormCase& form, platform::RecordingDeviceContext& dc) {
        forms::FormRecord record;
        drawtest::nameEveryField(record);
        record.photoData = forms::GbkText(recordtest::base64(recordtest::tinyBmp(4, 5)));
        record.signatureData = forms::GbkText(recordtest::base64(recordtest::tinyBmp(6, 2)));
        record.idCardCopyData = forms::GbkText(recordtest::base64(recordtest::tinyBmp(7, 3)));
        const bool person = form.layout == &forms::PERSON_FORM;
        ASSERT_EQ(person ? record.drawPersonForm(form.barcodeText, dc) : record.drawGroupForm(form.barcodeText, dc), 0);
    }
};

TEST_P(FormLayoutTest, EachFormDrawsItsTableInOrderEachTextInItsStyle) {
    for (const FormCase& form : FORMS) {
        SCOPED_TRACE(form.name);
        platform::RecordingDeviceContext dc(GetParam());
        draw(form, dc);
        const auto [width, height] = drawtest::symbolSize(form.barcodeText);
        const std::vector<Drawn> expected = fromTable(*form.layout, width, height);
        std::vector<std::string> unknownFonts;
        const std::vector<Drawn> drawn = drawnCalls(dc, &unknownFonts);
        EXPECT_TRUE(unknownFonts.empty()) << "fonts of no text style: " << testing::PrintToString(unknownFonts);
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].line, expected[i].line) << "call " << i;
            EXPECT_EQ(drawn[i].style, expected[i].style) << drawn[i].line;
        }
        EXPECT_EQ(drawtest::callsOf(dc, "picture").size(), form.pictures);
    }
}

TEST_P(FormLayoutTest, EveryFontIsReleasedAndNoneWhileSelected) {
    for (const FormCase& form : FORMS) {
        SCOPED_TRACE(form.name);
        platform::RecordingDeviceContext dc(GetParam());
        draw(form, dc);
        EXPECT_GT(drawtest::callsOf(dc, "font").size(), 3u);
        EXPECT_EQ(dc.liveFonts(), 0);
        EXPECT_EQ(dc.badReleases(), 0);
        EXPECT_EQ(dc.selectedFontId(), 0) << "the device context has its own font back";
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FormLayoutTest, testing::Values(600, 300),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

// At another resolution only the fonts follow: every position stays a 600-dpi one.
TEST(FormLayout, PositionsDoNotFollowTheResolution) {
    for (const FormCase& form : FORMS) {
        SCOPED_TRACE(form.name);
        std::vector<std::vector<std::string>> streams;
        for (int dpi : {600, 300}) {
            platform::RecordingDeviceContext dc(dpi);
            forms::FormRecord record;
            drawtest::nameEveryField(record);
            ASSERT_EQ(form.pictures ? record.drawPersonForm(form.barcodeText, dc) : record.drawGroupForm(form.barcodeText, dc), 0);
            std::vector<std::string> lines;
            for (const platform::RecordedCall& c : dc.calls())
                if (c.kind != "font") lines.push_back(platform::RecordingDeviceContext::describe(c));
            streams.push_back(lines);
        }
        EXPECT_EQ(streams[0], streams[1]);
    }
}

// The small fitted font, in place of the 12-point one, in the stream of a form.
TEST(FormLayout, LongValuesAreFittedInEightPoints) {
    forms::FormRecord record;
    drawtest::nameEveryField(record);
    record.identityNote = forms::GbkText(std::string(111, 'x'));
    record.personRemarks = forms::GbkText(std::string(110, 'y'));
    platform::RecordingDeviceContext dc(600);
    ASSERT_EQ(record.drawPersonForm("2|x|", dc), 0);
    std::vector<std::string> lines = dc.lines();
    auto fontBefore = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("text \"" + text + "\"", 0) == 0) return lines[i - 2];
        }
        return std::string("(not drawn)");
    };
    EXPECT_EQ(fontBefore(std::string(111, 'x')), "font #12 \"宋体\" 67 0 0 0 400 0 0 0 134 3 2 1 34");
    EXPECT_EQ(fontBefore(std::string(110, 'y')), "font #13 \"宋体\" 100 0 0 0 400 0 0 0 134 3 2 1 34");
}

}  // namespace
