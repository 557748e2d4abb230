// SPDX-License-Identifier: MIT
#include "forms/record_parser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/base64_decoder.h"
#include "tests/forms/record_test_support.h"

namespace {

using forms::FormRecord;
using forms::parseRecord;
using namespace recordtest;

using Member = forms::GbkText FormRecord::*;

const std::vector<Member> kGroupMembers = {
    &FormRecord::groupSerial,      &FormRecord::groupField02,        &FormRecord::groupField03,
    &FormRecord::groupUnitName,    &FormRecord::groupFillDate,       &FormRecord::approvalDocNo,
    &FormRecord::approvalSignDate, &FormRecord::dispatchDept,        &FormRecord::leaderName,
    &FormRecord::applicantCount,   &FormRecord::visitPurpose,        &FormRecord::visitType,
    &FormRecord::visitCountries,   &FormRecord::dualCrossing,        &FormRecord::organizerApprovalNo,
    &FormRecord::dualCrossingRemarks, &FormRecord::groupRemarks,     &FormRecord::contactPerson,
    &FormRecord::contactMobile,
};
const std::vector<Member> kPictureMembers = {
    &FormRecord::photoData, &FormRecord::signatureData, &FormRecord::idCardCopyData};

bool isIn(const std::vector<Member>& members, Member m) {
    for (Member x : members) if (x == m) return true;
    return false;
}

std::vector<std::string> snapshot(const FormRecord& r) {
    std::vector<std::string> values;
    for (const auto& f : forms::formRecordFields) values.push_back((r.*f.text).str());
    return values;
}

// The 26 person fields in payload order. 鍇 and 晐皘 end in a "|" byte.
std::vector<std::string> personFields() {
    return {
        "G2024051", "007", "1", gbk("外交部"), gbk("王"), kKai, "WANG", "KAI", gbk("男"),
        gbk("身份证"), "110101198001010011", gbk("北京"), "1980-01-01", gbk("外交部亚洲司"),
        gbk("处长"), gbk("公务员"), gbk("中华人民共和国外交部"), gbk("无"), gbk("外交官"),
        "P123", "4567", "ZP000001", "SP-2024-01", kGai + kQian + gbk("备注"), "2024-05-06",
        gbk("汉族|满族"),
    };
}

// The 18 group fields and a country list of four entries, one with a "," in its name.
std::vector<std::string> groupFields() {
    return {
        "T2024-015", "x2", "x3", gbk("国家发展和改革委员会"), gbk("发改外事[2024]12号"),
        "2024-04-01", gbk("外事司"), gbk("李") + kLu, "5", gbk("考察"), gbk("经贸合作"), gbk("否"),
        "ZT-88", "", gbk("无"), gbk("张三"), "13800138000", "2024-04-15",
        gbk("001,FR,法国#002,DE,德国#003,GB,英国#004,US,美国,纽约#"),
    };
}

TEST(FormRecord, StartsEmptyWithItsFieldsInDeclarationOrder) {
    static_assert(!std::is_copy_constructible_v<FormRecord>);
    static_assert(std::has_virtual_destructor_v<FormRecord>);
    const FormRecord r;
    const auto& fields = forms::formRecordFields;
    EXPECT_STREQ(fields.front().name, "serialPrefix");
    EXPECT_STREQ(fields[26].name, "groupSerial");
    EXPECT_STREQ(fields.back().name, "idCardCopyData");
    std::set<std::string> names;
    for (size_t i = 0; i < fields.size(); ++i) {
        names.insert(fields[i].name);
        EXPECT_TRUE((r.*fields[i].text).empty());
        if (i) {
            EXPECT_LT(&(r.*fields[i - 1].text), &(r.*fields[i].text)) << fields[i].name;
        }
    }
    EXPECT_EQ(names.size(), 48u);
}

TEST(ParseRecord, FullPersonRecordWithPictures) {
    const std::string photo = photoJpeg(), signature = tinyBmp(5, 3), idCard = tinyBmp(7, 4);
    const std::string text =
        record("2", "groupMember", personFields(), pictureTail(photo, signature, idCard), 76);
    FormRecord r;
    EXPECT_EQ(parseRecord(text.c_str(), r), int(text.find('$')));

    const std::vector<std::string> f = personFields();
    const std::pair<Member, std::string> expected[] = {
        {&FormRecord::serialPrefix, f[0]},       {&FormRecord::personSerial, "G2024051_007"},
        {&FormRecord::personField03, f[2]},      {&FormRecord::unitName, f[3]},
        {&FormRecord::surnameCn, f[4]},          {&FormRecord::givenNameCn, kKai},
        {&FormRecord::surnamePinyin, f[6]},      {&FormRecord::givenNamePinyin, f[7]},
        {&FormRecord::sex, f[8]},                {&FormRecord::idDocKind, f[9]},
        {&FormRecord::idDocNumber, f[10]},       {&FormRecord::birthPlace, f[11]},
        {&FormRecord::birthDate, f[12]},         {&FormRecord::workUnit, f[13]},
        {&FormRecord::post, f[14]},              {&FormRecord::occupationType, f[15]},
        {&FormRecord::unitAbroad, f[16]},        {&FormRecord::identityNote, f[17]},
        {&FormRecord::titleAbroad, f[18]},       {&FormRecord::prevPassportPart1, "P123"},
        {&FormRecord::prevPassportPart2, "4567"}, {&FormRecord::photoNumber, f[21]},
        {&FormRecord::approvalFilingNo, f[22]},  {&FormRecord::personRemarks, f[23]},
        {&FormRecord::fillDate, "2024-05-06"},   {&FormRecord::ethnicity, gbk("汉族|满族")},
    };
    for (const auto& [member, value] : expected) EXPECT_EQ((r.*member).str(), value);
    for (Member m : kGroupMembers) EXPECT_TRUE((r.*m).empty());

    for (const auto& [member, bytes] :
         {std::pair{&FormRecord::photoData, photo}, {&FormRecord::signatureData, signature},
          {&FormRecord::idCardCopyData, idCard}}) {
        const forms::GbkText& picture = r.*member;
        EXPECT_NE(picture.view().find("\r\n"), std::string_view::npos);
        std::vector<unsigned char> out(size_t(forms::base64DecodedSize(int(picture.length()))) + 1);
        const int n = forms::base64Decode(picture.c_str(), int(picture.length()), out.data());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), size_t(n)), bytes);
    }
}

TEST(ParseRecord, FullGroupRecordWithCountries) {
    const std::vector<std::string> f = groupFields();
    const std::string text = record("1", "groupInfo", f, "", 60);
    FormRecord r;
    EXPECT_EQ(parseRecord(text.c_str(), r), 0);
    const std::pair<Member, std::string> expected[] = {
        {&FormRecord::groupSerial, f[0]},         {&FormRecord::groupField02, f[1]},
        {&FormRecord::groupField03, f[2]},        {&FormRecord::groupUnitName, f[3]},
        {&FormRecord::approvalDocNo, f[4]},       {&FormRecord::approvalSignDate, f[5]},
        {&FormRecord::dispatchDept, f[6]},        {&FormRecord::leaderName, gbk("李") + kLu},
        {&FormRecord::applicantCount, "5"},       {&FormRecord::visitType, gbk("考察")},
        {&FormRecord::visitPurpose, gbk("经贸合作")}, {&FormRecord::dualCrossing, f[11]},
        {&FormRecord::organizerApprovalNo, f[12]}, {&FormRecord::dualCrossingRemarks, ""},
        {&FormRecord::groupRemarks, f[14]},       {&FormRecord::contactPerson, f[15]},
        {&FormRecord::contactMobile, f[16]},      {&FormRecord::groupFillDate, "2024-04-15"},
        {&FormRecord::visitCountries, gbk("法国,德国,英国,美国,纽约")},
    };
    for (const auto& [member, value] : expected) EXPECT_EQ((r.*member).str(), value);
    for (const auto& field : forms::formRecordFields) {
        if (!isIn(kGroupMembers, field.text)) {
            EXPECT_TRUE((r.*field.text).empty()) << field.name;
        }
    }
}

TEST(ParseRecord, PersonOnlyForTypeTwoAndGroupMember) {
    const struct {
        std::string typeCode, kind;
        bool person;
    } cases[] = {
        {"2", "groupMember", true},  {"2", "groupLeader", false}, {"2", "groupMember ", false},
        {"3", "groupMember", false}, {"20", "groupMember", false}, {"", "groupMember", false},
    };
    for (const auto& k : cases) {
        FormRecord r;
        parseRecord(record(k.typeCode, k.kind, personFields()).c_str(), r);
        EXPECT_EQ(r.surnameCn.str(), k.person ? gbk("王") : "") << k.typeCode << "/" << k.kind;
        EXPECT_EQ(r.groupSerial.str(), k.person ? "" : "G2024051") << k.typeCode << "/" << k.kind;
        EXPECT_EQ(forms::recordKind(record(k.typeCode, k.kind, personFields()).c_str()),
                  k.person ? forms::RecordKind::Person : forms::RecordKind::Group);
    }
}

// The checks a print job makes before drawing: a text that parses to nothing but
// empty fields is named, whatever the reason.
TEST(RecordProblem, NamesTextsThatAreNoRecord) {
    const std::string payload = base64("groupInfo|G1|");
    const struct {
        std::string text;
        const char* problem;  // a word of the reason, or null for a record
    } cases[] = {
        {"1|" + payload + "|", nullptr},
        {"2|" + base64("groupMember|a|b", 4) + "|$p|s|i", nullptr},  // broken into lines
        {"1|" + payload + "==|", nullptr},
        {"garbage\x01\x02 without delimiters", "second"},
        {"1|" + payload, "second"},
        {"", "second"},
        {"1|" + payload.substr(0, 4) + "*" + payload.substr(4) + "|", "base64"},
        {"1|\xC4\xE3\xBA\xC3|", "base64"},
        {"1||", "nothing"},
        {"1|====|", "nothing"},
        {"1|" + base64(std::string("\0groupInfo", 10)) + "|", "nothing"},
    };
    for (const auto& c : cases) {
        const char* problem = forms::recordProblem(c.text.c_str());
        if (!c.problem) {
            EXPECT_EQ(problem, nullptr) << c.text;
        } else {
            ASSERT_NE(problem, nullptr) << c.text;
            EXPECT_NE(std::string(problem).find(c.problem), std::string::npos) << c.text << ": " << problem;
        }
    }
}

TEST(ParseRecord, CountryList) {
    const std::pair<std::string, std::string> cases[] = {
        {"001,FR,France#002,DE,Germany#003,GB,UK#", "France,Germany,UK"},
        {"004,US,USA,New York#001,FR,France#", "USA,New York,France"},
        {"001,FR,France#002,DE,Germany", "France"},  // an entry without "#" is not taken
        {"001,FR,France", ""},
        {"France#", "France"},                       // no "," at all: the whole entry
        {"", ""},
        {"1#2,3,Z#", "Z"},                           // commas borrowed from the next entry
        // Scans that come back to a start they have had end there.
        {"1,A,X#Y#", "X,A,X"},
        {"1,A,X#2,B,Y#Z#", "X,Y,A,X"},
        {"x#a,b,c", ""},
    };
    for (const auto& [list, countries] : cases) {
        std::vector<std::string> f(18, "v");
        f.push_back(list);
        FormRecord r;
        parseRecord(record("1", "group", f).c_str(), r);
        EXPECT_EQ(r.visitCountries.str(), countries) << "list \"" << list << "\"";
    }
}

TEST(ParseRecord, ReturnsTheFirstDollar) {
    const std::pair<std::string, int> cases[] = {
        {"1|Zm9v|", 0}, {"$1|Zm9v|", 0}, {"1|Zm9v|abc$p|s|i", 10}, {"1$|Zm9v|$", 1}, {"", 0},
        {"1|Zm9v|" + kKai + "$", 9},
    };
    for (const auto& [text, result] : cases) {
        FormRecord r;
        EXPECT_EQ(parseRecord(text.c_str(), r), result) << text;
    }
}

TEST(ParseRecord, PictureTail) {
    const struct {
        std::string text, photo, signature, idCard;
    } cases[] = {
        {"2|Zm9v|$a|b|c", "a", "b", "c"},
        {"2|Zm9v|$||", "", "", ""},
        {"2|Zm9v|$a|b|c|d", "a", "b", "c|d"},
        // Missing delimiters: the texts after them are taken from the start of the record.
        {"T|P|$abc", "", "T", "P|$abc"},
        {"T|P|$ab|c", "ab", "", "T|P|$ab|c"},
    };
    for (const auto& k : cases) {
        FormRecord r;
        parseRecord(k.text.c_str(), r);
        EXPECT_EQ(r.photoData.str(), k.photo) << k.text;
        EXPECT_EQ(r.signatureData.str(), k.signature) << k.text;
        EXPECT_EQ(r.idCardCopyData.str(), k.idCard) << k.text;
    }
}

TEST(ParseRecord, FieldsKeepWhatEarlierRecordsLeft) {
    std::vector<std::string> second = personFields();
    second[4] = gbk("赵");
    const std::string firstPerson = record("2", "groupMember", personFields(), pictureTail("p", "s", "i"));
    const std::string group = record("1", "groupInfo", groupFields());
    const std::string secondPerson = record("2", "groupMember", second);

    FormRecord r;
    parseRecord(group.c_str(), r);
    const std::vector<std::string> afterGroup = snapshot(r);
    parseRecord(firstPerson.c_str(), r);
    const std::vector<std::string> afterPerson = snapshot(r);
    parseRecord(group.c_str(), r);
    EXPECT_EQ(snapshot(r), afterPerson);  // the same group again changes nothing
    parseRecord(secondPerson.c_str(), r);

    for (size_t i = 0; i < forms::formRecordFields.size(); ++i) {
        const auto& field = forms::formRecordFields[i];
        const std::string value = (r.*field.text).str();
        if (isIn(kGroupMembers, field.text)) {
            EXPECT_EQ(value, afterGroup[i]) << field.name;
        } else if (field.text != &FormRecord::surnameCn) {
            EXPECT_EQ(value, afterPerson[i]) << field.name;
        }
    }
    EXPECT_EQ(r.surnameCn.str(), gbk("赵"));
    EXPECT_EQ(r.photoData.str(), base64("p", 76));  // a record without "$" keeps the pictures

    parseRecord((secondPerson + "$||").c_str(), r);
    EXPECT_TRUE(r.photoData.empty() && r.signatureData.empty() && r.idCardCopyData.empty());
}

TEST(ParseRecord, RecordsWithoutTwoDelimitersAreEmptyGroups) {
    const std::string payload = base64(join({"groupMember", "A", "B", "C"}, "|"));
    for (const std::string& text : {"2" + payload, "2|" + payload, std::string(), std::string("||")}) {
        FormRecord r;
        parseRecord(record("1", "groupInfo", groupFields()).c_str(), r);
        parseRecord(record("2", "groupMember", personFields()).c_str(), r);
        const std::vector<std::string> before = snapshot(r);
        parseRecord(text.c_str(), r);
        for (size_t i = 0; i < forms::formRecordFields.size(); ++i) {
            const auto& field = forms::formRecordFields[i];
            if (isIn(kGroupMembers, field.text)) {
                EXPECT_TRUE((r.*field.text).empty()) << field.name;
            } else {
                EXPECT_EQ((r.*field.text).str(), before[i]) << field.name;
            }
        }
    }
}

TEST(ParseRecord, MissingFieldDelimitersRepeatThePayloadFromItsStart) {
    // After "A" no field has its "|": each missing one restarts the search at index 0.
    FormRecord r;
    parseRecord(record("2", "groupMember", {"A", "B"}).c_str(), r);
    EXPECT_EQ(r.serialPrefix.str(), "A");
    EXPECT_EQ(r.personSerial.str(), "A_");
    EXPECT_EQ(r.personField03.str(), "groupMember");
    EXPECT_EQ(r.unitName.str(), "A");
    EXPECT_EQ(r.surnameCn.str(), "");
    EXPECT_EQ(r.fillDate.str(), "A");  // field 25 is the first of a cycle of three
    EXPECT_EQ(r.ethnicity.str(), "B");
}

TEST(ParseRecord, KindShorterThanTypeCodeTakesInTheNextField) {
    FormRecord r;
    parseRecord(record("12", "gm", {"F1", "F2", "F3", ""}).c_str(), r);
    EXPECT_EQ(r.groupSerial.str(), "F2");
    EXPECT_EQ(r.groupField02.str(), "F3");

    FormRecord person;
    parseRecord(record("2", "g", personFields()).c_str(), person);
    EXPECT_TRUE(person.surnameCn.empty());
    EXPECT_EQ(person.groupSerial.str(), "007");
}

TEST(ParseRecord, PayloadCodingDoesNotChangeTheFields) {
    // 16 bytes: the base64 text ends in "==".
    const std::string plain = join({"groupMember", "A", "BC"}, "|");
    const std::string padded = base64(plain);
    const std::string bare = padded.substr(0, padded.find('='));
    const std::string variants[] = {
        bare, base64(plain, 4), base64(plain, 76) + "\r\n", padded + "==", "\r\n " + bare + "\n\t",
    };
    FormRecord expected;
    parseRecord(("2|" + padded + "|").c_str(), expected);
    EXPECT_EQ(expected.ethnicity.str(), "BC");
    for (const std::string& payload : variants) {
        FormRecord r;
        parseRecord(("2|" + payload + "|").c_str(), r);
        EXPECT_EQ(snapshot(r), snapshot(expected)) << payload;
    }
}

TEST(ParseRecord, DecodedPayloadEndsAtAZeroByte) {
    FormRecord r;
    const std::string payload = base64(std::string("grp|S1|S2\0|S3|S4|", 17));
    parseRecord(("1|" + payload + "|").c_str(), r);
    EXPECT_EQ(r.groupSerial.str(), "S1");
    for (const auto& field : forms::formRecordFields) {
        EXPECT_EQ((r.*field.text).view().find("S3"), std::string_view::npos) << field.name;
    }
}

TEST(ParseRecord, TextBetweenPayloadAndPicturesIsNotRead) {
    const std::string base = record("2", "groupMember", personFields());
    FormRecord plain, withJunk;
    parseRecord(base.c_str(), plain);
    parseRecord((base + "junk|more|" + kKai + "$a|b|c").c_str(), withJunk);
    std::vector<std::string> expected = snapshot(plain);
    expected[45] = "a";
    expected[46] = "b";
    expected[47] = "c";
    EXPECT_EQ(snapshot(withJunk), expected);
}

TEST(ParseRecord, SecondBytePipeInTheTypeCodeIsNoDelimiter) {
    // The type code 鍇 holds a "|" byte; the payload still starts behind the real "|".
    FormRecord r;
    parseRecord(record(kKai, "groupInfo", {"S1", "S2", ""}).c_str(), r);
    EXPECT_EQ(r.groupSerial.str(), "S1");
    EXPECT_EQ(r.groupField02.str(), "S2");
}

TEST(ParseRecord, OneArgumentFormFillsTheLibraryRecord) {
    FormRecord& library = forms::theFormRecord();
    EXPECT_EQ(&library, &forms::theFormRecord());
    const std::string first = record("1", "groupInfo", {"LIB-1"}, "$p|s|i");
    EXPECT_EQ(parseRecord(first.c_str()), int(first.find('$')));
    EXPECT_EQ(library.groupSerial.str(), "");  // no closing "|": empty
    EXPECT_EQ(library.photoData.str(), "p");
    parseRecord(record("1", "groupInfo", {"LIB-2", ""}).c_str());
    EXPECT_EQ(library.groupSerial.str(), "LIB-2");
    EXPECT_EQ(library.photoData.str(), "p");
}

}  // namespace
