// SPDX-License-Identifier: MIT
#include "pdf417/compaction.h"

#include "tests/pdf417/compaction_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace pdf417;
using namespace pdf417test;
using namespace std::string_literals;

namespace {

class Compaction : public ::testing::TestWithParam<CompactionCase> {};

TEST_P(Compaction, GivesTheDataCodewords) {
    const Compacted c = compact(bytesOf(GetParam().input));
    EXPECT_EQ(c.status, SYM_OK);
    EXPECT_EQ(c.codewords, GetParam().codewords);
}

INSTANTIATE_TEST_SUITE_P(Cases, Compaction, ::testing::ValuesIn(compactionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    std::string input;
    std::string segments;  // kind and length of each segment, e.g. "T5 B2 T5"
};

std::string describe(const SegmentList& list) {
    std::string out;
    for (int i = 0; i < list.count(); ++i) {
        if (i) out += ' ';
        out += list.at(i)->segmentKind + std::to_string(list.at(i)->length());
    }
    return out;
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, CutsAndMergesSegments) {
    const Bytes input = bytesOf(GetParam().input);
    SplitInput split(input);
    const SegmentList& list = split.segments;
    EXPECT_EQ(describe(list), GetParam().segments);
    int at = 0;  // the segments cover the input in order
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.at(i)->begin, at);
        at = list.at(i)->end;
    }
    EXPECT_EQ(at, int(input.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(
        SplitCase{"Empty", "", ""},
        SplitCase{"LoneByteBetweenTexts", "ab\x01" "cd", "T5"},
        SplitCase{"LoneByteBetweenTooShortTexts", "a\x01" "b", "B3"},
        SplitCase{"JoinRestartsAndChains", "a\x01" "b\x01" "cd", "T6"},
        SplitCase{"TwoBytesKeepLongTextsApart", "Hello\x01\x02World", "T5 B2 T5"},
        SplitCase{"LongTextTakesBothSingleBytes", "\x01Hello\x02", "T7"},
        SplitCase{"ByteTakesNeighbourBytesAfterTexts", "\x01\x02" "abcd\x03\x04", "B8"},
        SplitCase{"FourLetterTextJoinsByte", "abcd\x01\x02", "B6"},
        SplitCase{"FiveLetterTextStays", "abcde\x01\x02", "T5 B2"},
        SplitCase{"NumericRunOf13", "1234567890123abc", "N13 T3"},
        SplitCase{"NumericRunAfterText", "abc1234567890123", "T3 N13"},
        SplitCase{"TwelveDigitsStayInText", "abc123456789012", "T15"},
        SplitCase{"NumericNeverMerges", "ab1234567890123\x01", "T2 N13 B1"},
        SplitCase{"EightDigitsAloneBecomeNumeric", "12345678", "N8"},
        SplitCase{"SevenDigitsAloneStayText", "1234567", "T7"},
        SplitCase{"DigitsWithByteStayText", "12345678\x01", "T9"},
        SplitCase{"TextThenBytes", "Hello \x80\x81\x82", "T6 B3"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + (i * 7 + 3) % 10);
    return s;
}

TEST(NumericCompaction, GroupsOf44DigitsDecodeBack) {
    for (int n : {13, 43, 44, 45, 88, 89, 2710}) {
        const Compacted c = compact(bytesOf(digits(n)));
        ASSERT_EQ(c.status, SYM_OK) << n;
        ASSERT_EQ(c.codewords.front(), 902) << n;
        const Codewords body(c.codewords.begin() + 1, c.codewords.end());
        EXPECT_EQ(int(body.size()), 15 * (n / 44) + (n % 44 ? n % 44 / 3 + 1 : 0)) << n;
        EXPECT_EQ(numericDigits(body), digits(n)) << n;
    }
}

TEST(ByteCompaction, GroupsOfSixBytesDecodeBack) {
    Bytes input;
    for (int i = 0; i < 20; ++i) input.push_back(uint8_t(0x80 + i * 13 % 128));
    const Compacted c = compact(input);
    ASSERT_EQ(c.status, SYM_OK);
    ASSERT_EQ(c.codewords.size(), 1 + 3 * 5 + 2u);
    EXPECT_EQ(c.codewords[0], 901);
    for (int g = 0; g < 3; ++g) {
        uint64_t v = 0;
        for (int i = 0; i < 5; ++i) v = v * 900 + uint64_t(c.codewords[size_t(1 + 5 * g + i)]);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(uint8_t(v >> (40 - 8 * i)), input[size_t(6 * g + i)]);
    }
    EXPECT_EQ(c.codewords[16], input[18]);
    EXPECT_EQ(c.codewords[17], input[19]);
}

struct CapacityCase {
    const char* name;
    Bytes input;
    int status;
    int dataCodewords;  // with the length descriptor, when it fits
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, StopsAt926Codewords) {
    Symbol s;
    s.encode(GetParam().input, 0);
    EXPECT_EQ(s.p.status, GetParam().status);
    if (GetParam().status == SYM_OK) {
        EXPECT_EQ(s.p.codewordList[0] - s.padCount(), GetParam().dataCodewords);
    } else {
        EXPECT_EQ(s.p.bitMatrix, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Capacity,
    ::testing::Values(CapacityCase{"Digits2710", bytesOf(digits(2710)), SYM_OK, 926},
                      CapacityCase{"Digits2711", bytesOf(digits(2711)), SYM_TOO_MUCH_DATA, 0},
                      CapacityCase{"Digits5420", bytesOf(digits(5420)), SYM_TOO_MUCH_DATA, 0},
                      CapacityCase{"Capitals1850", repeated("A", 1850), SYM_OK, 926},
                      CapacityCase{"Capitals1851", repeated("A", 1851), SYM_TOO_MUCH_DATA, 0},
                      CapacityCase{"Bytes1108", repeated("\x80", 1108), SYM_OK, 926},
                      CapacityCase{"Bytes1109", repeated("\x80", 1109), SYM_TOO_MUCH_DATA, 0},
                      CapacityCase{"Input5421", repeated("A", 5421), SYM_TOO_MUCH_DATA, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Capacity, FailedSegmentWritesOnlyItsLatch) {
    // 1846 capitals take codewords 1..923; the byte latch goes to 924; its 6 codewords do not fit.
    const Compacted c = compact(bytesOf(std::string(1846, 'A') + "\x80\x81\x82\x83\x84\x85\x86"));
    EXPECT_EQ(c.status, SYM_TOO_MUCH_DATA);
    ASSERT_EQ(c.codewords.size(), 924u);
    EXPECT_EQ(c.codewords.back(), 901);
}

TEST(Capacity, InputTooLongKeepsMeasuredLength) {
    const std::string text(5421, 'x');
    Symbol s;
    s.p.input = reinterpret_cast<const uint8_t*>(text.c_str());
    s.p.inputLength = -1;
    encodeSymbol(&s.p);
    EXPECT_EQ(s.p.status, SYM_TOO_MUCH_DATA);
    EXPECT_EQ(s.p.inputLength, 5421);
}

std::string traceOf(const Bytes& input) {
    SplitInput split(input);
    std::FILE* f = std::tmpfile();
    traceSegments(split.work, split.segments, f);
    std::string out(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    const size_t got = std::fread(&out[0], 1, out.size(), f);
    std::fclose(f);
    out.resize(got);
    return out;
}

TEST(Trace, OneLinePerSegmentWithItsBytes) {
    EXPECT_EQ(traceOf(bytesOf("ab\x01\x02" "cd")), "Bab\x01\x02" "cd\n");
    EXPECT_EQ(traceOf(bytesOf("1234567890123abc")), "N1234567890123\nTabc\n");
    EXPECT_EQ(traceOf(bytesOf("\0\0"s)), "B\0\0\n"s);
    EXPECT_EQ(traceOf({}), "");
}

TEST(Trace, IsOffUnlessAsked) {
    // Host applications own their standard output: a default encode writes nothing there.
    if (std::getenv("HT_PDF417_TRACE")) GTEST_SKIP() << "HT_PDF417_TRACE is set";
    EXPECT_EQ(traceStream(), nullptr);
    ::testing::internal::CaptureStdout();
    Symbol s;
    s.encode(bytesOf("Hello \x80\x81 1234567890123"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
