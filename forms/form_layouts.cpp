// SPDX-License-Identifier: MIT
#include "forms/form_layout.h"

namespace forms {
namespace {

constexpr unsigned C = platform::TEXT_CENTER;
constexpr unsigned WB = platform::TEXT_WORDBREAK;
constexpr unsigned SL = platform::TEXT_SINGLELINE;
constexpr unsigned EC = platform::TEXT_EDITCONTROL;

}  // namespace

// 因公护照申请表: the person form.
const FormLayout PERSON_FORM = {
    "\xD2\xF2\xB9\xAB\xBB\xA4\xD5\xD5\xC9\xEA\xC7\xEB\xB1\xED",
    {485, 1789, 4269, 5987},
    {
        {485, 2026, 4269, 2026}, {485, 2263, 4269, 2263}, {485, 2500, 4269, 2500},
        {485, 2737, 4269, 2737}, {485, 2974, 4269, 2974}, {485, 3211, 4269, 3211},
        {485, 3448, 4269, 3448}, {485, 3685, 4269, 3685}, {485, 3922, 4269, 3922},
        {485, 5752, 4269, 5752}, {2835, 5061, 4269, 5061}, {985, 1789, 985, 2263},
        {1505, 1789, 1505, 2263}, {2005, 1789, 2005, 2263}, {2545, 1789, 2545, 2263},
        {2805, 1789, 2805, 2263}, {3235, 1789, 3235, 2263}, {3655, 1789, 3655, 2263},
        {1065, 2263, 1065, 2974}, {1065, 3211, 1065, 3685}, {1255, 2974, 1255, 3211},
        {2545, 2263, 2545, 3448}, {3045, 2263, 3045, 3448}, {2835, 3922, 2835, 5752},
        // Corner marks.
        {466, 485, 652, 485}, {652, 485, 652, 299},
        {4370, 485, 4184, 485}, {4184, 485, 4184, 299},
        {670, 6273, 484, 6273}, {670, 6273, 670, 6459},
        {4198, 6273, 4384, 6273}, {4198, 6273, 4198, 6459},
    },
    {
        {"\xC8\xCB\xD4\xB1\xD0\xF2\xBA\xC5\xA3\xBA", {2300, 1448, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 人员序号：
        {"\xB5\xA5\xCE\xBB\xC3\xFB\xB3\xC6\xA3\xBA", {490, 1448, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 单位名称：
        {"\xCC\xEE\xB1\xED\xC8\xD5\xC6\xDA\xA3\xBA", {2300, 1604, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 填表日期：
        {"\xD6\xD0\xCE\xC4\xD0\xD5", {580, 1870, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 中文姓
        {"\xD6\xD0\xCE\xC4\xC3\xFB", {1620, 1870, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 中文名
        {"\xD0\xD4\xB1\xF0", {2580, 1870, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 性别
        {"\xB3\xF6\xC9\xFA\xB5\xD8", {3300, 1870, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 出生地
        {"\xD0\xD5\xC6\xB4\xD2\xF4", {580, 2107, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 姓拼音
        {"\xC3\xFB\xC6\xB4\xD2\xF4", {1620, 2107, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 名拼音
        {"\xC3\xF1\xD7\xE5", {2580, 2107, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 民族
        {"\xB3\xF6\xC9\xFA\xC8\xD5\xC6\xDA", {3245, 2107, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 出生日期
        {"\xD6\xA4\xBC\xFE\xD6\xD6\xC0\xE0", {580, 2337, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 证件种类
        {"\xD6\xA4\xBC\xFE\xBA\xC5\xC2\xEB", {2600, 2337, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 证件号码
        {"\xB9\xA4\xD7\xF7\xB5\xA5\xCE\xBB", {580, 2574, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 工作单位
        {"\xD6\xB0    \xCE\xF1", {2600, 2574, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 职    务
        {"\xD6\xB0\xD2\xB5\xCA\xF4\xD0\xD4", {580, 2811, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 职业属性
        {"\xB6\xD4\xCD\xE2\xB5\xA5\xCE\xBB", {2600, 2811, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 对外单位
        {"\xD4\xAD\xB3\xD6\xD3\xD0\xD0\xA7\xBB\xA4\xD5\xD5", {580, 3048, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 原持有效护照
        {"\xB6\xD4\xCD\xE2\xC9\xED\xB7\xDD", {2600, 3048, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 对外身份
        {"\xC8\xCB\xD4\xB1\xC9\xF3\xC5\xFA\xBC\xB0\xB1\xB8\xB0\xB8\xBA\xC5", {540, 3230, 1040, PAGE_BOTTOM}, WB},  // 人员审批及备案号
        {"\xCA\xFD\xD7\xD6\xD5\xD5\xC6\xAC\xB1\xE0\xBA\xC5", {2560, 3230, 3040, PAGE_BOTTOM}, WB | C},  // 数字照片编号
        {"\xC9\xED\xB7\xDD\xBC\xD3\xD7\xA2", {580, 3522, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 身份加注
        {"\xB1\xB8    \xD7\xA2\xA3\xBA", {580, 3759, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 备    注：
        {"\xC9\xED\xB7\xDD\xD6\xA4\xB8\xB4\xD3\xA1\xBC\xFE", {530, 3960, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 身份证复印件
        {"\xD5\xD5\xC6\xAC\xA3\xBA", {2900, 3960, 3204, PAGE_BOTTOM}, WB | C},  // 照片：
        {"\xC9\xEA\xC7\xEB\xC8\xCB\xB1\xBE\xC8\xCB\xC7\xA9\xC3\xFB\xA3\xBA", {2900, 4700, 3754, PAGE_BOTTOM}, WB | C},  // 申请人本人签名：
        {"\xB4\xCB\xC0\xB8\xD3\xC9\xC7\xA9\xB7\xA2\xBB\xFA\xB9\xD8\xCC\xEE\xD0\xB4\xA3\xBA", {530, 5780, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 此栏由签发机关填写：
    },
    {
        {"\xA3\xA8\xCA\xD7\xB4\xCE\xC9\xEA\xC7\xEB\xC7\xEB\xCC\xE1\xB9\xA9\xBB\xA7\xBF\xDA\xB1\xBE\xB8\xB4\xD3\xA1\xBC\xFE\xA3\xA9", {560, 4160, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // （首次申请请提供户口本复印件）
        {"\xA3\xA8\xC7\xEB\xCC\xEE\xD0\xB4\xCA\xC7\xB7\xF1\xCC\xD8\xC5\xFA\xA1\xA2\xD7\xBC\xB3\xD6\xA1\xA2\xBC\xB0\xC7\xA9\xB7\xA2\xD6\xD6\xC0\xE0\xA1\xA2\xC4\xEA\xCF\xDE\xA3\xA9", {560, 5900, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // （请填写是否特批、准持、及签发种类、年限）
        {"\xA3\xA8\xC7\xEB\xC4\xFA\xD3\xDA\xB4\xCB\xD5\xB3\xCC\xF9\xD0\xA1\xB6\xFE\xB4\xE7\xC3\xE2\xB9\xDA\xBD\xFC\xD5\xD5\xD2\xBB\xD5\xC5\xA3\xAC\xD0\xE8\xD3\xEB\xC4\xFA\xCB\xF9\xCC\xE1\xB9\xA9\xB1\xE0\xBA\xC5\xB5\xC4\xCA\xFD\xD7\xD6\xD5\xD5\xC6\xAC\xCE\xAA\xCD\xAC\xD2\xBB\xB0\xE6\xA3\xAC\xD5\xD5\xC6\xAC\xB1\xB3\xBE\xB0\xD0\xE8\xCE\xAA\xB0\xD7\xC9\xAB\xA3\xA9", {2900, 4060, 4254, PAGE_BOTTOM}, WB},  // （请您于此粘贴小二寸免冠近照一张，需与您所提供编号的数字照片为同一版，照片背景需为白色）
        {"\xA3\xA8\xCE\xF1\xB1\xD8\xC7\xEB\xB1\xBE\xC8\xCB\xD4\xDA\xCF\xC2\xBF\xF2\xC4\xDA\xBE\xD3\xD6\xD0\xCE\xBB\xD6\xC3\xC7\xA9\xC3\xFB\xA3\xAC\xC7\xA9\xC3\xFB\xB2\xBB\xD2\xCB\xCC\xAB\xB4\xF3\xA3\xAC\xB1\xCA\xBB\xAD\xB2\xBB\xD2\xAA\xB3\xAC\xB3\xF6\xCF\xDF\xBF\xF2\xA3\xAC\xB7\xF1\xD4\xF2\xB5\xBC\xD6\xC2\xCD\xCB\xD5\xD5\xA3\xAC\xB4\xCB\xC7\xA9\xC3\xFB\xBD\xAB\xD6\xB1\xBD\xD3\xB4\xF2\xD3\xA1\xD4\xDA\xBB\xA4\xD5\xD5\xC9\xCF\xA3\xA9", {2900, 4800, 4254, PAGE_BOTTOM}, WB},  // （务必请本人在下框内居中位置签名，签名不宜太大，笔画不要超出线框，否则导致退照，此签名将直接打印在护照上）
    },
    {
        {&FormRecord::unitName, nullptr, {940, 1448, 2204, 1787}, WB, 0},
        {&FormRecord::personSerial, nullptr, {2760, 1448, 4754, 1587}, WB, 0},
        {&FormRecord::fillDate, nullptr, {2760, 1604, 4754, 1787}, WB, 0},
        {&FormRecord::surnameCn, nullptr, {1015, 1809, 1485, 2030}, WB | EC, 470},
        {&FormRecord::givenNameCn, nullptr, {2035, 1809, 2525, 2030}, WB | EC, 490},
        {&FormRecord::surnamePinyin, nullptr, {1015, 2046, 1485, 2267}, WB | EC, 470},
        {&FormRecord::givenNamePinyin, nullptr, {2035, 2046, 3025, 2267}, WB | EC, 990},
        {&FormRecord::sex, nullptr, {2785, 1809, 3262, 2030}, C, 0},
        {&FormRecord::ethnicity, nullptr, {2785, 2046, 3262, 2267}, WB | C, 0},
        {&FormRecord::birthPlace, nullptr, {3705, 1809, 4269, 2030}, WB | EC, 0},
        {&FormRecord::birthDate, nullptr, {3705, 2046, 4249, 2267}, WB, 0},
        {&FormRecord::idDocKind, nullptr, {1085, 2283, 2545, 2504}, WB, 0},
        {&FormRecord::idDocNumber, nullptr, {3055, 2283, 4249, 2504}, WB | EC, 0},
        {&FormRecord::workUnit, nullptr, {1085, 2520, 2545, 2741}, WB, 1480},
        {&FormRecord::post, nullptr, {3055, 2520, 4249, 2741}, WB, 0},
        {&FormRecord::occupationType, nullptr, {1085, 2757, 2545, 2978}, WB, 0},
        {&FormRecord::unitAbroad, nullptr, {3055, 2757, 4249, 2978}, WB | EC, 1044},
        {&FormRecord::prevPassportPart1, &FormRecord::prevPassportPart2, {1275, 2994, 2545, 3215}, WB | EC, 0},
        {&FormRecord::titleAbroad, nullptr, {3055, 2994, 4249, 3215}, WB | EC, 1044},
        {&FormRecord::approvalFilingNo, nullptr, {1085, 3231, 2545, 3452}, WB, 0},
        {&FormRecord::photoNumber, nullptr, {3055, 3231, 4249, 3452}, WB | EC, 0},
        {&FormRecord::identityNote, nullptr, {1085, 3468, 4249, 3689}, WB | EC, 3200},
        {&FormRecord::personRemarks, nullptr, {1085, 3705, 4249, 3909}, WB, 3200},
    },
};

// 因公团组信息表: the group form. It has no notes.
const FormLayout GROUP_FORM = {
    "\xD2\xF2\xB9\xAB\xCD\xC5\xD7\xE9\xD0\xC5\xCF\xA2\xB1\xED",
    {609, 1789, 4145, 5607},
    {
        {609, 2026, 4145, 2026}, {609, 2263, 4145, 2263}, {609, 2500, 4145, 2500},
        {609, 2737, 4145, 2737}, {609, 2974, 4145, 2974}, {609, 3211, 4145, 3211},
        {609, 3448, 4145, 3448}, {609, 3998, 4145, 3998}, {1209, 1789, 1209, 3448},
        {2309, 2263, 2309, 3211}, {2914, 2263, 2914, 3448}, {2114, 3211, 2114, 3448},
        // Corner marks.
        {456, 481, 636, 481}, {636, 481, 636, 301},
        {4370, 481, 4190, 481}, {4190, 481, 4190, 301},
        {670, 6278, 490, 6278}, {670, 6278, 670, 6458},
        {4204, 6278, 4384, 6278}, {4204, 6278, 4204, 6458},
    },
    {
        {"\xCD\xC5\xD7\xE9\xD0\xF2\xBA\xC5\xA3\xBA", {2300, 1448, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 团组序号：
        {"\xB5\xA5\xCE\xBB\xC3\xFB\xB3\xC6\xA3\xBA", {609, 1448, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 单位名称：
        {"\xCC\xEE\xB1\xED\xC8\xD5\xC6\xDA\xA3\xBA", {2300, 1604, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 填表日期：
        {"\xC5\xFA \xBC\xFE \xBA\xC5", {709, 1830, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 批 件 号
        {"\xC5\xC9\xC7\xB2\xB2\xBF\xC3\xC5", {709, 2067, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 派遣部门
        {"\xB0\xEC\xD5\xD5\xC1\xEC\xB6\xD3\xD0\xD5    \xC3\xFB", {709, 2274, 1134, PAGE_BOTTOM}, WB | C},  // 办照领队姓    名
        {"\xB0\xEC\xD5\xD5\xC8\xCB\xCA\xFD", {2400, 2304, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 办照人数
        {"\xB3\xF6\xB7\xC3\xC0\xE0\xD0\xCD", {709, 2541, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 出访类型
        {"\xC5\xFA\xBC\xFE\xC7\xA9\xCA\xF0\xC8\xD5    \xC6\xDA", {2400, 2511, 2804, PAGE_BOTTOM}, WB | C},  // 批件签署日    期
        {"\xB3\xF6\xB7\xC3\xC4\xBF\xB5\xC4", {709, 2778, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 出访目的
        {"\xB3\xF6\xB7\xC3\xB9\xFA\xBC\xD2", {2400, 2778, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 出访国家
        {"\xC1\xAA\xCF\xB5\xC8\xCB/\xD7\xA8\xB0\xEC\xD4\xB1", {709, 2985, 1084, PAGE_BOTTOM}, WB},  // 联系人/专办员
        {"\xCA\xD6    \xBB\xFA", {2400, 3015, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 手    机
        {"\xCA\xC7\xB7\xF1\xCB\xAB\xBF\xE7", {709, 3252, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 是否双跨
        {"\xD7\xE9\xCD\xC5\xB5\xA5\xCE\xBB\xC5\xFA\xBC\xFE\xBA\xC5", {2160, 3252, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 组团单位批件号
        {"\xCB\xAB\xBF\xE7\xB1\xB8\xD7\xA2\xA3\xBA", {709, 3489, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 双跨备注：
        {"\xB1\xB8\xD7\xA2\xA3\xBA", {709, 4039, PAGE_RIGHT, PAGE_BOTTOM}, SL},  // 备注：
    },
    {},
    {
        {&FormRecord::groupUnitName, nullptr, {1060, 1448, 2204, 5087}, WB, 0},
        {&FormRecord::groupSerial, nullptr, {2760, 1448, 4754, 5287}, WB, 0},
        {&FormRecord::groupFillDate, nullptr, {2760, 1604, 4754, 5087}, WB, 0},
        {&FormRecord::approvalDocNo, nullptr, {1229, 1809, 4135, 2000}, WB, 0},
        {&FormRecord::dispatchDept, nullptr, {1229, 2046, 4135, 2237}, WB, 0},
        {&FormRecord::leaderName, nullptr, {1229, 2283, 2291, 2474}, WB, 0},
        {&FormRecord::applicantCount, nullptr, {2939, 2283, 4135, 2474}, WB, 0},
        {&FormRecord::visitType, nullptr, {1229, 2520, 2291, 2711}, WB, 0},
        {&FormRecord::approvalSignDate, nullptr, {2939, 2520, 4135, 2711}, WB, 0},
        {&FormRecord::visitPurpose, nullptr, {1229, 2757, 2291, 2958}, WB, 0},
        {&FormRecord::visitCountries, nullptr, {2939, 2757, 4135, 2958}, WB, 1019},
        {&FormRecord::contactPerson, nullptr, {1229, 2994, 2291, 3185}, WB, 0},
        {&FormRecord::contactMobile, nullptr, {2939, 2994, 4135, 3185}, WB, 0},
        {&FormRecord::dualCrossing, nullptr, {1229, 3231, 2091, 3422}, WB, 0},
        {&FormRecord::organizerApprovalNo, nullptr, {2939, 3231, 4135, 3422}, WB, 0},
        {&FormRecord::dualCrossingRemarks, nullptr, {1229, 3468, 4135, 3972}, WB, 0},
        {&FormRecord::groupRemarks, nullptr, {1029, 4018, 4135, 5597}, WB, 0},
    },
};

}  // namespace forms
