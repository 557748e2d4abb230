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

TEST(Barcode, OnlyWellFormedBitmapsAreLoaded) {
    const std::vector<uint8_t> good = drawtest::symbolBmp("Hello World");
    platform::Dib dib;
    ASSERT_TRUE(forms::dibFromBmp(good, dib));
    EXPECT_EQ(dib.width, 86);
    EXPECT_EQ(dib.height, 48);
    EXPECT_EQ(dib.bitCount, 16);
    EXPECT_EQ(dib.bits, good.data() + 54);
    EXPECT_EQ(dib.bitsSize, good.size() - 54);

    struct Damage {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const Damage damages[] = {
        {"not BM", 0, 'X'},          {"pixel offset past the end", 12, 0x7F},
        {"information header short", 14, 12}, {"two planes", 26, 2},
        {"8 bits per pixel", 28, 8}, {"run-length coded", 30, 1},
        {"no width", 18, 0},         {"no height", 22, 0},
        {"more rows than bytes", 23, 0x7F},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        if (d.what == std::string("no width") || d.what == std::string("no height")) bad[d.at + 1] = 0;
        bad[d.at] = d.value;
        EXPECT_FALSE(forms::dibFromBmp(bad, dib)) << d.what;
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(forms::dibFromBmp(cut, dib)) << "pixel rows cut short";
    EXPECT_FALSE(forms::dibFromBmp(std::vector<uint8_t>(good.begin(), good.begin() + 53), dib)) << "header cut";
}

}  // namespace
