// SPDX-License-Identifier: MIT
// The two forms against their layouts: the whole recorded call stream of each form,
// written out here from the layout tables, at 600 and at 300 dots per inch.
#include "forms/form_record.h"
#include "tests/forms/drawing_test_support.h"
#include "tests/forms/record_test_support.h"

#include <gtest/gtest.h>

namespace {

using drawtest::expandStream;

// Font heights of the text styles at a resolution.
struct Heights {
    int dpi, title, label, note, value, small;
};
const Heights AT_600{600, 183, 100, 75, 100, 67};
const Heights AT_300{300, 92, 50, 38, 50, 33};

std::map<std::string, std::string> keys(const Heights& h, const std::string& barcodeText) {
    auto [width, height] = drawtest::symbolSize(barcodeText);
    // CreateFontA's arguments after the height: width, escapement, orientation, weight,
    // italic, underline, strike-out, GB2312_CHARSET, OUT_STROKE_PRECIS,
    // CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS.
    return {{"T", std::to_string(h.title)}, {"L", std::to_string(h.label)}, {"N", std::to_string(h.note)},
            {"V", std::to_string(h.value)}, {"S", std::to_string(h.small)},
            {"BOLD", "0 0 0 700 0 0 0 134 3 2 1 34"}, {"PLAIN", "0 0 0 400 0 0 0 134 3 2 1 34"},
            {"SYMBOL", std::to_string(width) + " " + std::to_string(height)}};
}

const char BARCODE_CALLS[] = R"(
    stretchmode 4
    stretchdib 2523 600 1657 473 0 0 {SYMBOL} 16 0xcc0020
)";

const char PERSON_FORM[] = R"(
    font #1 "黑体" {T} {BOLD}
    select #1 (was #0)
    text "因公护照申请表" 0 1150 4754 6807 0x21
    rectangle 485 1789 4269 5987
    # the 25 table lines
    moveto 485 2026
    lineto 4269 2026
    moveto 485 2263
    lineto 4269 2263
    moveto 485 2500
    lineto 4269 2500
    moveto 485 2737
    lineto 4269 2737
    moveto 485 2974
    lineto 4269 2974
    moveto 485 3211
    lineto 4269 3211
    moveto 485 3448
    lineto 4269 3448
    moveto 485 3685
    lineto 4269 3685
    moveto 485 3922
    lineto 4269 3922
    moveto 485 5752
    lineto 4269 5752
    moveto 2835 5061
    lineto 4269 5061
    moveto 985 1789
    lineto 985 2263
    moveto 1505 1789
    lineto 1505 2263
    moveto 2005 1789
    lineto 2005 2263
    moveto 2545 1789
    lineto 2545 2263
    moveto 2805 1789
    lineto 2805 2263
    moveto 3235 1789
    lineto 3235 2263
    moveto 3655 1789
    lineto 3655 2263
    moveto 1065 2263
    lineto 1065 2974
    moveto 1065 3211
    lineto 1065 3685
    moveto 1255 2974
    lineto 1255 3211
    moveto 2545 2263
    lineto 2545 3448
    moveto 3045 2263
    lineto 3045 3448
    moveto 2835 3922
    lineto 2835 5752
    # the corner marks
    moveto 466 485
    lineto 652 485
    moveto 652 485
    lineto 652 299
    moveto 4370 485
    lineto 4184 485
    moveto 4184 485
    lineto 4184 299
    moveto 670 6273
    lineto 484 6273
    moveto 670 6273
    lineto 670 6459
    moveto 4198 6273
    lineto 4384 6273
    moveto 4198 6273
    lineto 4198 6459
    # labels
    font #2 "黑体" {L} {PLAIN}
    select #2 (was #1)
    release #1
    text "人员序号：" 2300 1448 4754 6807 0x20
    text "单位名称：" 490 1448 4754 6807 0x20
    text "填表日期：" 2300 1604 4754 6807 0x20
    text "中文姓" 580 1870 4754 6807 0x20
    text "中文名" 1620 1870 4754 6807 0x20
    text "性别" 2580 1870 4754 6807 0x20
    text "出生地" 3300 1870 4754 6807 0x20
    text "姓拼音" 580 2107 4754 6807 0x20
    text "名拼音" 1620 2107 4754 6807 0x20
    text "民族" 2580 2107 4754 6807 0x20
    text "出生日期" 3245 2107 4754 6807 0x20
    text "证件种类" 580 2337 4754 6807 0x20
    text "证件号码" 2600 2337 4754 6807 0x20
    text "工作单位" 580 2574 4754 6807 0x20
    text "职    务" 2600 2574 4754 6807 0x20
    text "职业属性" 580 2811 4754 6807 0x20
    text "对外单位" 2600 2811 4754 6807 0x20
    text "原持有效护照" 580 3048 4754 6807 0x20
    text "对外身份" 2600 3048 4754 6807 0x20
    text "人员审批及备案号" 540 3230 1040 6807 0x10
    text "数字照片编号" 2560 3230 3040 6807 0x11
    text "身份加注" 580 3522 4754 6807 0x20
    text "备    注：" 580 3759 4754 6807 0x20
    text "身份证复印件" 530 3960 4754 6807 0x20
    text "照片：" 2900 3960 3204 6807 0x11
    text "申请人本人签名：" 2900 4700 3754 6807 0x11
    text "此栏由签发机关填写：" 530 5780 4754 6807 0x20
    # notes
    font #3 "宋体" {N} {PLAIN}
    select #3 (was #2)
    release #2
    text "（首次申请请提供户口本复印件）" 560 4160 4754 6807 0x20
    text "（请填写是否特批、准持、及签发种类、年限）" 560 5900 4754 6807 0x20
    text "（请您于此粘贴小二寸免冠近照一张，需与您所提供编号的数字照片为同一版，照片背景需为白色）" 2900 4060 4254 6807 0x10
    text "（务必请本人在下框内居中位置签名，签名不宜太大，笔画不要超出线框，否则导致退照，此签名将直接打印在护照上）" 2900 4800 4254 6807 0x10
    # values
    font #4 "宋体" {V} {PLAIN}
    select #4 (was #3)
    release #3
    text "unitName" 940 1448 2204 1787 0x10
    text "personSerial" 2760 1448 4754 1587 0x10
    text "fillDate" 2760 1604 4754 1787 0x10
    font #5 "宋体" {V} {PLAIN}
    select #5 (was #4)
    text "surnameCn" 1015 1809 1485 2030 0x2010
    select #4 (was #5)
    release #5
    font #6 "宋体" {V} {PLAIN}
    select #6 (was #4)
    text "givenNameCn" 2035 1809 2525 2030 0x2010
    select #4 (was #6)
    release #6
    font #7 "宋体" {V} {PLAIN}
    select #7 (was #4)
    text "surnamePinyin" 1015 2046 1485 2267 0x2010
    select #4 (was #7)
    release #7
    font #8 "宋体" {V} {PLAIN}
    select #8 (was #4)
    text "givenNamePinyin" 2035 2046 3025 2267 0x2010
    select #4 (was #8)
    release #8
    text "sex" 2785 1809 3262 2030 0x1
    text "ethnicity" 2785 2046 3262 2267 0x11
    text "birthPlace" 3705 1809 4269 2030 0x2010
    text "birthDate" 3705 2046 4249 2267 0x10
    text "idDocKind" 1085 2283 2545 2504 0x10
    text "idDocNumber" 3055 2283 4249 2504 0x2010
    font #9 "宋体" {V} {PLAIN}
    select #9 (was #4)
    text "workUnit" 1085 2520 2545 2741 0x10
    select #4 (was #9)
    release #9
    text "post" 3055 2520 4249 2741 0x10
    text "occupationType" 1085 2757 2545 2978 0x10
    font #10 "宋体" {V} {PLAIN}
    select #10 (was #4)
    text "unitAbroad" 3055 2757 4249 2978 0x2010
    select #4 (was #10)
    release #10
    text "prevPassportPart1prevPassportPart2" 1275 2994 2545 3215 0x2010
    font #11 "宋体" {V} {PLAIN}
    select #11 (was #4)
    text "titleAbroad" 3055 2994 4249 3215 0x2010
    select #4 (was #11)
    release #11
    text "approvalFilingNo" 1085 3231 2545 3452 0x10
    text "photoNumber" 3055 3231 4249 3452 0x2010
    font #12 "宋体" {V} {PLAIN}
    select #12 (was #4)
    text "identityNote" 1085 3468 4249 3689 0x2010
    select #4 (was #12)
    release #12
    font #13 "宋体" {V} {PLAIN}
    select #13 (was #4)
    text "personRemarks" 1085 3705 4249 3909 0x10
    select #4 (was #13)
    release #13
    # the device context gets its own font back before the form's last font goes
    select #0 (was #4)
    release #4
)";

const char PERSON_PICTURES[] = R"(
    picture 3150 3970 3950 4880
    picture 3200 5120 4155 5475
    picture 610 4280 2700 5530
)";

const char GROUP_FORM[] = R"(
    font #1 "黑体" {T} {BOLD}
    select #1 (was #0)
    text "因公团组信息表" 0 1150 4754 6807 0x21
    rectangle 609 1789 4145 5607
    moveto 609 2026
    lineto 4145 2026
    moveto 609 2263
    lineto 4145 2263
    moveto 609 2500
    lineto 4145 2500
    moveto 609 2737
    lineto 4145 2737
    moveto 609 2974
    lineto 4145 2974
    moveto 609 3211
    lineto 4145 3211
    moveto 609 3448
    lineto 4145 3448
    moveto 609 3998
    lineto 4145 3998
    moveto 1209 1789
    lineto 1209 3448
    moveto 2309 2263
    lineto 2309 3211
    moveto 2914 2263
    lineto 2914 3448
    moveto 2114 3211
    lineto 2114 3448
    # the corner marks
    moveto 456 481
    lineto 636 481
    moveto 636 481
    lineto 636 301
    moveto 4370 481
    lineto 4190 481
    moveto 4190 481
    lineto 4190 301
    moveto 670 6278
    lineto 490 6278
    moveto 670 6278
    lineto 670 6458
    moveto 4204 6278
    lineto 4384 6278
    moveto 4204 6278
    lineto 4204 6458
    # labels
    font #2 "黑体" {L} {PLAIN}
    select #2 (was #1)
    release #1
    text "团组序号：" 2300 1448 4754 6807 0x20
    text "单位名称：" 609 1448 4754 6807 0x20
    text "填表日期：" 2300 1604 4754 6807 0x20
    text "批 件 号" 709 1830 4754 6807 0x20
    text "派遣部门" 709 2067 4754 6807 0x20
    text "办照领队姓    名" 709 2274 1134 6807 0x11
    text "办照人数" 2400 2304 4754 6807 0x20
    text "出访类型" 709 2541 4754 6807 0x20
    text "批件签署日    期" 2400 2511 2804 6807 0x11
    text "出访目的" 709 2778 4754 6807 0x20
    text "出访国家" 2400 2778 4754 6807 0x20
    text "联系人/专办员" 709 2985 1084 6807 0x10
    text "手    机" 2400 3015 4754 6807 0x20
    text "是否双跨" 709 3252 4754 6807 0x20
    text "组团单位批件号" 2160 3252 4754 6807 0x20
    text "双跨备注：" 709 3489 4754 6807 0x20
    text "备注：" 709 4039 4754 6807 0x20
    # values, no notes
    font #3 "宋体" {V} {PLAIN}
    select #3 (was #2)
    release #2
    text "groupUnitName" 1060 1448 2204 5087 0x10
    text "groupSerial" 2760 1448 4754 5287 0x10
    text "groupFillDate" 2760 1604 4754 5087 0x10
    text "approvalDocNo" 1229 1809 4135 2000 0x10
    text "dispatchDept" 1229 2046 4135 2237 0x10
    text "leaderName" 1229 2283 2291 2474 0x10
    text "applicantCount" 2939 2283 4135 2474 0x10
    text "visitType" 1229 2520 2291 2711 0x10
    text "approvalSignDate" 2939 2520 4135 2711 0x10
    text "visitPurpose" 1229 2757 2291 2958 0x10
    font #4 "宋体" {V} {PLAIN}
    select #4 (was #3)
    text "visitCountries" 2939 2757 4135 2958 0x10
    select #3 (was #4)
    release #4
    text "contactPerson" 1229 2994 2291 3185 0x10
    text "contactMobile" 2939 2994 4135 3185 0x10
    text "dualCrossing" 1229 3231 2091 3422 0x10
    text "organizerApprovalNo" 2939 3231 4135 3422 0x10
    text "dualCrossingRemarks" 1229 3468 4135 3972 0x10
    text "groupRemarks" 1029 4018 4135 5597 0x10
    select #0 (was #3)
    release #3
)";

// A record whose values name their fields, with three small BMP pictures.
void fillRecord(forms::FormRecord& record) {
    drawtest::nameEveryField(record);
    record.photoData = forms::GbkText(recordtest::base64(recordtest::tinyBmp(4, 5)));
    record.signatureData = forms::GbkText(recordtest::base64(recordtest::tinyBmp(6, 2)));
    record.idCardCopyData = forms::GbkText(recordtest::base64(recordtest::tinyBmp(7, 3)));
}

class FormLayoutTest : public testing::TestWithParam<Heights> {};

TEST_P(FormLayoutTest, PersonFormDrawsItsLayoutInOrder) {
    forms::FormRecord record;
    fillRecord(record);
    const std::string barcodeText = "2|cGVyc29u|";
    platform::RecordingDeviceContext dc(GetParam().dpi);
    ASSERT_EQ(record.drawPersonForm(barcodeText.c_str(), dc), 0);
    drawtest::expectSameCalls(
        expandStream(std::string(BARCODE_CALLS) + PERSON_FORM + PERSON_PICTURES, keys(GetParam(), barcodeText)),
        dc.lines());
    EXPECT_EQ(dc.liveFonts(), 0);
    EXPECT_EQ(dc.badReleases(), 0);
}

TEST_P(FormLayoutTest, GroupFormDrawsItsLayoutInOrderAndNoPictures) {
    forms::FormRecord record;
    fillRecord(record);
    const std::string barcodeText = "1|Z3JvdXA=|$pictures|are|text";
    platform::RecordingDeviceContext dc(GetParam().dpi);
    ASSERT_EQ(record.drawGroupForm(barcodeText.c_str(), dc), 0);
    drawtest::expectSameCalls(expandStream(std::string(BARCODE_CALLS) + GROUP_FORM, keys(GetParam(), barcodeText)),
                              dc.lines());
    EXPECT_EQ(dc.liveFonts(), 0);
    EXPECT_EQ(dc.badReleases(), 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FormLayoutTest, testing::Values(AT_600, AT_300),
                         [](const testing::TestParamInfo<Heights>& info) { return std::to_string(info.param.dpi) + "dpi"; });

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
