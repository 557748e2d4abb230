// SPDX-License-Identifier: MIT
// The two forms as data: every title, frame, line, label, note and value box, in the
// order they are drawn. Coordinates are units of a 600-dots-per-inch page whose
// printable area is (0, 0, 4754, 6807).
#pragma once

#include "forms/form_record.h"
#include "platform/draw/device_context.h"

#include <vector>

namespace forms {

constexpr int PAGE_RIGHT = 4754;
constexpr int PAGE_BOTTOM = 6807;

// Both forms put their symbol here and their title centred at the top of this box.
constexpr platform::Rect BARCODE_BOX{2523, 600, 4180, 1073};
constexpr platform::Rect TITLE_BOX{0, 1150, PAGE_RIGHT, PAGE_BOTTOM};
constexpr unsigned TITLE_FLAGS = platform::TEXT_SINGLELINE | platform::TEXT_CENTER;

struct Segment {
    int x1, y1, x2, y2;  // drawn from the first point to the second
};

struct FixedText {
    const char* text;  // GBK
    platform::Rect box;
    unsigned flags;
};

struct ValueText {
    GbkText FormRecord::*field;
    GbkText FormRecord::*joined;  // drawn right behind field, or null
    platform::Rect box;
    unsigned flags;
    int fitWidth;  // the width fitFont is given, or 0 for no fitting
};

struct FormLayout {
    const char* title;  // GBK
    platform::Rect frame;
    std::vector<Segment> lines;  // the table's lines, then the four corner marks
    std::vector<FixedText> labels;
    std::vector<FixedText> notes;
    std::vector<ValueText> values;
};

extern const FormLayout PERSON_FORM;
extern const FormLayout GROUP_FORM;

}  // namespace forms
