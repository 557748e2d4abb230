// SPDX-License-Identifier: MIT
// What the form exports do: which text each barcode gets, results and messages, and
// what successive records leave in the one FormRecord.
#include "forms/form_tables.h"
#include "tests/forms/drawing_test_support.h"
#include "tests/forms/record_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using recordtest::gbk;

// The person fields 1 to 26 with a marker in each.
std::vector<std::string> personFields(const std::string& marker) {
    std::vector<std::string> fields;
    for (int i = 1; i <= 26; ++i) fields.push_back(gbk(marker + "人" + std::to_string(i)));
    return fields;
}

std::vector<std::string> groupFields(const std::string& marker) {
    std::vector<std::string> fields;
    for (int i = 1; i <= 18; ++i) fields.push_back(gbk(marker + "团" + std::to_string(i)));
    fields.push_back(gbk("1,FR,法国#2,DE,德国#"));
    return fields;
}

// The texts drawn, in UTF-8.
std::vector<std::string> textsOf(const platform::RecordingDeviceContext& dc) {
    std::vector<std::string> out;
    for (const platform::RecordedCall& c : drawtest::callsOf(dc, "text")) out.push_back(platform::gbkToUtf8(c.text));
    return out;
}

bool drew(const platform::RecordingDeviceContext& dc, const std::string& utf8) {
    auto texts = textsOf(dc);
    return std::find(texts.begin(), texts.end(), utf8) != texts.end();
}

// The barcode carries the text it was given: its picture is that text's symbol.
std::vector<uint8_t> drawnSymbol(const platform::RecordingDeviceContext& dc) {
    auto dibs = drawtest::callsOf(dc, "stretchdib");
    return dibs.empty() ? std::vector<uint8_t>() : dibs[0].bytes;
}

const std::string PICTURES = recordtest::pictureTail(recordtest::tinyBmp(2, 2), recordtest::tinyBmp(3, 2), recordtest::tinyBmp(2, 3));

TEST(FormTables, ThePersonBarcodeStopsAtTheFirstDollarAndTheGroupBarcodeDoesNot) {
    const std::string front = recordtest::record("2", "groupMember", personFields("A"));
    const std::string whole = front + PICTURES;
    forms::FormRecord record;
    platform::RecordingDeviceContext person, group;
    EXPECT_STREQ(forms::drawPersonTable(whole.c_str(), person, record), "0");
    EXPECT_EQ(drawnSymbol(person), drawtest::symbolPixels(front));
    EXPECT_EQ(drawtest::callsOf(person, "picture").size(), 3u);
    EXPECT_STREQ(forms::drawGroupTable(whole.c_str(), group, record), "0");
    EXPECT_EQ(drawnSymbol(group), drawtest::symbolPixels(whole));
    EXPECT_TRUE(drawtest::callsOf(group, "picture").empty());
}

TEST(FormTables, ARecordStartingWithADollarIsNotCut) {
    const std::string record = "$" + recordtest::base64("x") + "|y|z";
    forms::FormRecord store;
    platform::RecordingDeviceContext dc;
    EXPECT_STREQ(forms::drawPersonTable(record.c_str(), dc, store), "0");
    EXPECT_EQ(drawnSymbol(dc), drawtest::symbolPixels(record));
}

TEST(FormTables, TheCallersRecordIsNotWrittenTo) {
    const std::string original = recordtest::record("2", "groupMember", personFields("A")) + PICTURES;
    std::vector<char> record(original.begin(), original.end());
    record.push_back('\0');
    forms::FormRecord store;
    platform::RecordingDeviceContext dc;
    forms::drawPersonTable(record.data(), dc, store);
    EXPECT_EQ(std::string(record.data()), original);
}

TEST(FormTables, SuccessiveRecordsOverwriteOnlyWhatTheyFill) {
    forms::FormRecord store;
    const std::string first = recordtest::record("2", "groupMember", personFields("A")) + PICTURES;
    const std::string group = recordtest::record("1", "group", groupFields("G"));
    const std::string second = recordtest::record("2", "groupMember", personFields("B"));  // no "$"
    {
        platform::RecordingDeviceContext dc;
        ASSERT_STREQ(forms::drawPersonTable(first.c_str(), dc, store), "0");
        EXPECT_TRUE(drew(dc, "A人5"));
    }
    {
        platform::RecordingDeviceContext dc;
        ASSERT_STREQ(forms::drawGroupTable(group.c_str(), dc, store), "0");
        EXPECT_TRUE(drew(dc, "G团4"));
        EXPECT_TRUE(drew(dc, "法国,德国"));
        EXPECT_EQ(store.surnameCn, gbk("A人5")) << "the group record leaves the person fields";
    }
    {
        platform::RecordingDeviceContext dc;
        ASSERT_STREQ(forms::drawPersonTable(second.c_str(), dc, store), "0");
        EXPECT_TRUE(drew(dc, "B人5"));
        EXPECT_FALSE(drew(dc, "A人5"));
        EXPECT_EQ(drawtest::callsOf(dc, "picture").size(), 3u) << "the first record's pictures stay";
        EXPECT_EQ(store.groupUnitName, gbk("G团4"));
    }
    {
        const std::string cleared = recordtest::record("2", "groupMember", personFields("C")) + "$||";
        platform::RecordingDeviceContext dc;
        ASSERT_STREQ(forms::drawPersonTable(cleared.c_str(), dc, store), "0");
        EXPECT_TRUE(drawtest::callsOf(dc, "picture").empty());
    }
}

TEST(FormTables, AnEmptyPersonRecordDrawsTheBareForm) {
    forms::FormRecord store;
    platform::RecordingDeviceContext dc;
    const std::string empty = recordtest::record("2", "groupMember", std::vector<std::string>(26));
    ASSERT_STREQ(forms::drawPersonTable(empty.c_str(), dc, store), "0");
    std::vector<std::string> texts = textsOf(dc);
    // Title, 27 labels, 4 notes and the 23 value boxes; of the values only the "_"
    // the serial number is composed with shows.
    EXPECT_EQ(texts.size(), 1u + 27 + 4 + 23);
    EXPECT_TRUE(drew(dc, "_"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string()), 22);
}

TEST(FormTables, ErrorMessageKnowsOnlyMinus201) {
    const std::string message = "数据太长，组织二维码失败";
    struct Case {
        const char* code;
        bool known;
    };
    const Case cases[] = {{"-201", true}, {"  -201", true}, {"\t\n-201", true}, {"-201abc", true},
                          {"-0201", true}, {"201", false},  {"0", false},       {"-111", false},
                          {"abc", false},  {"", false},     {"- 201", false},   {"-2010", false},
                          {"-99999999999999999999201", false}};
    for (const Case& c : cases) {
        const char* text = forms::errorMessage(c.code);
        if (c.known) {
            EXPECT_EQ(platform::gbkToUtf8(text), message) << c.code;
        } else {
            EXPECT_STREQ(text, "0") << c.code;
        }
    }
    EXPECT_STREQ(forms::errorMessage(nullptr), "0");
    EXPECT_EQ(forms::errorMessage("0"), forms::drawGroupTable("1|x|", *std::make_unique<platform::RecordingDeviceContext>(),
                                                               *std::make_unique<forms::FormRecord>()))
        << "one \"0\" text serves all exports";
}

}  // namespace
