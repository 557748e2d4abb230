// SPDX-License-Identifier: MIT
// The symbol from memory to the device: its picture, its failures, and no file.
#include "forms/barcode.h"
#include "forms/form_record.h"
#include "forms/form_tables.h"
#include "tests/forms/drawing_test_support.h"

#include <gtest/gtest.h>


namespace {

// The picture stretched onto the device is the symbol's BMP, pixel for pixel.
void expectSymbolOf(const std::vector<platform::RecordedCall>& calls, const std::string& text) {
    std::vector<platform::RecordedCall> dibs;
    for (const platform::RecordedCall& c : calls) {
        if (c.kind == "stretchdib") dibs.push_back(c);
    }
    ASSERT_EQ(dibs.size(), 1u);
    std::vector<uint8_t> bmp = drawtest::symbolBmp(text);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(dibs[0].bytes, std::vector<uint8_t>(bmp.begin() + 54, bmp.end()));
}

TEST(Barcode, StretchesTheSymbolOfTheTextIntoItsBox) {
    forms::FormRecord record;
    platform::RecordingDeviceContext dc;
    ASSERT_EQ(record.drawBarcode("Hello World", dc), 0);
    // 1 data column and 16 rows: 86 x 48 pixels, stretched to 1657 x 473 units.
    EXPECT_EQ(dc.lines(), (std::vector<std::string>{"stretchmode 4",
                                                    "stretchdib 2523 600 1657 473 0 0 86 48 16 0xcc0020"}));
    expectSymbolOf(dc.calls(), "Hello World");
}

TEST(Barcode, TextTooLongForASymbolDrawsNothing) {
    forms::FormRecord record;
    drawtest::MessageCatcher messages;
    const std::string tooLong(6000, 'A');
    platform::RecordingDeviceContext dc;
    EXPECT_EQ(record.drawBarcode(tooLong.c_str(), dc), pdf417::SYM_TOO_MUCH_DATA);
    EXPECT_EQ(record.drawPersonForm(tooLong.c_str(), dc), pdf417::SYM_TOO_MUCH_DATA);
    EXPECT_EQ(record.drawGroupForm(tooLong.c_str(), dc), pdf417::SYM_TOO_MUCH_DATA);
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST(Barcode, ImageTheDeviceRefusesGivesMinus111AndTheMessage) {
    forms::FormRecord record;
    drawtest::nameEveryField(record);
    drawtest::MessageCatcher messages;
    platform::RecordingDeviceContext dc;
    dc.failStretch = true;
    EXPECT_EQ(record.drawPersonForm("2|x|", dc), forms::BARCODE_IMAGE_FAILED);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"|图片加载失败！"});
    EXPECT_EQ(dc.calls().size(), 2u) << "nothing after the symbol";
    EXPECT_EQ(forms::drawGroupTable("1|x|", dc, record), std::string("-201"));
}

TEST(Barcode, FailedFormsReportMinus201AndItsMessage) {
    forms::FormRecord record;
    platform::RecordingDeviceContext dc;
    const std::string tooLong = "2|" + std::string(6000, 'A') + "|";
    const char* result = forms::drawPersonTable(tooLong.c_str(), dc, record);
    EXPECT_STREQ(result, "-201");
    EXPECT_EQ(platform::gbkToUtf8(forms::errorMessage(result)), "数据太长，组织二维码失败");
    EXPECT_STREQ(forms::drawGroupTable(tooLong.c_str(), dc, record), "-201");
    EXPECT_TRUE(dc.calls().empty());
}

}  // namespace
