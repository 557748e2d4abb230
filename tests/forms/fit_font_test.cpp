// SPDX-License-Identifier: MIT
// fitFont: where the fitted value font switches from 12 to 8 points.
#include "forms/form_record.h"
#include "platform/draw/record/recording_dc.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int length, width, height600;
};

TEST(FitFont, SwitchesToEightPointsWhenTwentyNineTimesTheLengthPassesTheWidth) {
    const FitCase cases[] = {
        {16, 470, 100}, {17, 470, 67},     // surnameCn: 464 <= 470 < 493
        {0, 470, 100},  {0, 0, 100},       // an empty value never shrinks
        {35, 1019, 100}, {36, 1019, 67},   // visitCountries
        {110, 3200, 100}, {111, 3200, 67}, // identityNote, personRemarks
        {1, 29, 100},   {1, 28, 67},
    };
    forms::FormRecord record;
    for (const FitCase& c : cases) {
        platform::RecordingDeviceContext dc(600);
        forms::FittedFont fitted = record.fitFont(c.length, c.width, dc);
        ASSERT_TRUE(fitted.font) << c.length << " in " << c.width;
        EXPECT_EQ(fitted.font->spec().height, c.height600) << c.length << " in " << c.width;
        EXPECT_EQ(dc.selectedFontId(), 1) << "the fitted font is selected";
        fitted.font.reset();  // released while selected: the recorder counts it
        EXPECT_EQ(dc.badReleases(), 1);
    }
}

TEST(FitFont, HandsBackTheFontItDisplaced) {
    forms::FormRecord record;
    platform::RecordingDeviceContext dc(300);
    auto value = dc.createFont(forms::styleFont(forms::TextStyle::Value, 300));
    dc.selectFont(value.get());
    forms::FittedFont fitted = record.fitFont(40, 1019, dc);
    EXPECT_EQ(fitted.displaced, value.get());
    EXPECT_EQ(fitted.font->spec().height, 33);
    dc.selectFont(fitted.displaced);
    fitted.font.reset();
    EXPECT_EQ(dc.badReleases(), 0);
}

// MulDiv rounds halves away from zero: 9 points at 300 dpi are 38 units, not 37.
TEST(FitFont, StyleHeightsAreMulDivOfThePoints) {
    EXPECT_EQ(forms::mulDiv(9, 300, 72), 38);
    EXPECT_EQ(forms::mulDiv(-9, 300, 72), -38);
    EXPECT_EQ(forms::mulDiv(22, 600, 72), 183);
    EXPECT_EQ(forms::mulDiv(8, 600, 72), 67);
    EXPECT_EQ(forms::mulDiv(1, 1, 0), -1);
    EXPECT_EQ(forms::mulDiv(0x7FFFFFFF, 2, 1), -1);
}

}  // namespace
