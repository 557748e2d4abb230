// SPDX-License-Identifier: MIT
#include "tools/harlune/record_json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/forms/record_test_support.h"

namespace {

using harlune_tool::appendQuoted;
using harlune_tool::recordJson;
using harlune_tool::ValueCoding;

const char* const kNames[48] = {
    "serialPrefix", "fillDate", "unitName", "personField03", "personSerial", "surnameCn",
    "givenNameCn", "sex", "ethnicity", "birthPlace", "surnamePinyin", "givenNamePinyin",
    "birthDate", "idDocKind", "idDocNumber", "workUnit", "post", "occupationType",
    "identityNote", "unitAbroad", "titleAbroad", "prevPassportPart1", "prevPassportPart2",
    "photoNumber", "approvalFilingNo", "personRemarks",
    "groupSerial", "groupField02", "groupField03", "groupUnitName", "groupFillDate",
    "approvalDocNo", "approvalSignDate", "dispatchDept", "leaderName", "applicantCount",
    "visitPurpose", "visitType", "visitCountries", "dualCrossing", "organizerApprovalNo",
    "dualCrossingRemarks", "groupRemarks", "contactPerson", "contactMobile",
    "photoData", "signatureData", "idCardCopyData",
};

TEST(RecordJson, EmptyRecordListsAllFieldsInOrder) {
    const forms::FormRecord r;
    std::string expected = "{\"result\": 0, \"fields\": {";
    for (int i = 0; i < 48; ++i) expected += std::string(i ? ", " : "") + "\"" + kNames[i] + "\": \"\"";
    expected += "}}";
    EXPECT_EQ(recordJson(0, r, ValueCoding::Utf8), expected);
    EXPECT_EQ(recordJson(0, r, ValueCoding::RawHex), expected);
}

TEST(RecordJson, ValuesInUtf8OrHex) {
    forms::FormRecord r;
    r.surnameCn = forms::GbkText(recordtest::gbk("王"));
    r.givenNameCn = forms::GbkText(recordtest::kKai);
    r.groupRemarks = forms::GbkText("a\"b\\c\n\x01/");
    r.idCardCopyData = forms::GbkText("\x81");  // a lead byte alone is no character

    const std::string utf8 = recordJson(-7, r, ValueCoding::Utf8);
    EXPECT_EQ(utf8.rfind("{\"result\": -7, \"fields\": {\"serialPrefix\": \"\", ", 0), 0u) << utf8;
    EXPECT_NE(utf8.find("\"surnameCn\": \"王\""), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("\"givenNameCn\": \"鍇\""), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("\"groupRemarks\": \"a\\\"b\\\\c\\u000a\\u0001/\""), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("\"idCardCopyData\": \"?\"}}"), std::string::npos) << utf8;
    EXPECT_EQ(utf8.find('\n'), std::string::npos);

    const std::string hex = recordJson(1234, r, ValueCoding::RawHex);
    EXPECT_EQ(hex.rfind("{\"result\": 1234, ", 0), 0u) << hex;
    EXPECT_NE(hex.find("\"surnameCn\": \"cdf5\""), std::string::npos) << hex;
    EXPECT_NE(hex.find("\"givenNameCn\": \"e57c\""), std::string::npos) << hex;
    EXPECT_NE(hex.find("\"groupRemarks\": \"6122625c630a012f\""), std::string::npos) << hex;
    EXPECT_NE(hex.find("\"idCardCopyData\": \"81\"}}"), std::string::npos) << hex;
}

// Scan file names are bytes: whatever they hold, the line stays valid JSON.
TEST(RecordJson, BytesThatAreNoUtf8BecomeReplacementCharacters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"scan-\xe7\x8e\x8b.png", "\"scan-\xe7\x8e\x8b.png\""},     // well formed
        {"\xcd\xf5.png", "\"\\ufffd\\ufffd.png\""},                // a GBK name
        {"a\xe7\x8e", "\"a\\ufffd\\ufffd\""},                      // cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                        // overlong
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},            // a surrogate
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // beyond U+10FFFF
        {"\xf0\x9f\x98\x80\"\n", "\"\xf0\x9f\x98\x80\\\"\\u000a\""},
    };
    for (const auto& c : cases) {
        std::string out;
        appendQuoted(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

}  // namespace
