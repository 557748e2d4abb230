// SPDX-License-Identifier: MIT
// Both forms, drawn from their layout tables in the same order: barcode, title,
// frame and lines, labels, notes, values.
#include "forms/form_layout.h"
#include "forms/form_record.h"

#include <string>

namespace forms {
namespace {

void drawFixedText(const FixedText& t, platform::DeviceContext& dc) {
    dc.drawText(t.text, int(std::char_traits<char>::length(t.text)), t.box, t.flags);
}

int drawForm(const FormRecord& record, const FormLayout& layout, const char* barcodeText,
             platform::DeviceContext& dc) {
    int barcode = record.drawBarcode(barcodeText, dc);
    if (barcode != 0) return barcode;

    StyleFonts fonts(dc);
    fonts.use(TextStyle::Title);
    dc.drawText(layout.title, int(std::char_traits<char>::length(layout.title)), TITLE_BOX, TITLE_FLAGS);

    dc.rectangle(layout.frame);
    for (const Segment& s : layout.lines) {
        dc.moveTo(s.x1, s.y1);
        dc.lineTo(s.x2, s.y2);
    }

    fonts.use(TextStyle::Label);
    for (const FixedText& t : layout.labels) drawFixedText(t, dc);
    if (!layout.notes.empty()) {
        fonts.use(TextStyle::Note);
        for (const FixedText& t : layout.notes) drawFixedText(t, dc);
    }

    fonts.use(TextStyle::Value);
    for (const ValueText& v : layout.values) {
        std::string text = (record.*v.field).str();
        if (v.joined) text += (record.*v.joined).str();
        if (v.fitWidth == 0) {
            dc.drawText(text.data(), int(text.size()), v.box, v.flags);
            continue;
        }
        FittedFont fitted = record.fitFont(int(text.size()), v.fitWidth, dc);
        dc.drawText(text.data(), int(text.size()), v.box, v.flags);
        if (fitted.displaced) dc.selectFont(fitted.displaced);
    }
    return 0;
}

}  // namespace

FittedFont FormRecord::fitFont(int textLength, int boxWidth, platform::DeviceContext& dc) const {
    const bool tooLong = 58LL * textLength > 2LL * boxWidth;
    FittedFont fitted;
    fitted.font = dc.createFont(styleFont(tooLong ? TextStyle::SmallValue : TextStyle::Value, dc.logPixelsY()));
    if (fitted.font) fitted.displaced = dc.selectFont(fitted.font.get());
    return fitted;
}

int FormRecord::drawPersonForm(const char* barcodeText, platform::DeviceContext& dc) const {
    int result = drawForm(*this, PERSON_FORM, barcodeText, dc);
    if (result != 0) return result;
    drawPictures(&dc);
    return 0;
}

int FormRecord::drawGroupForm(const char* barcodeText, platform::DeviceContext& dc) const {
    return drawForm(*this, GROUP_FORM, barcodeText, dc);
}

}  // namespace forms
