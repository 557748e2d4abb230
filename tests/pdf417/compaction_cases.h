// SPDX-License-Identifier: MIT
// Inputs with their data codewords (length descriptor left out), worked out by hand
// from the compaction rules; one or more per sub-mode latch and shift, byte shift,
// segment merging rule and mode. The reader tests decode the same inputs.
#pragma once

#include "tests/pdf417/symbol_fixture.h"

namespace pdf417test {

struct CompactionCase {
    const char* name;
    std::string input;
    Codewords codewords;
};

inline const std::vector<CompactionCase>& compactionCases() {
    using namespace std::string_literals;
    static const std::vector<CompactionCase> cases = {
        {"HelloWorld", "Hello World", {237, 131, 344, 807, 674, 521, 119}},
        {"SingleLetterPadded", "A", {29}},
        {"SevenDigitsStayText", "1234567", {841, 63, 125, 187}},
        {"EightDigitsAloneGoNumeric", "12345678", {902, 138, 628, 478}},
        {"ThirteenDigitsNumeric", "1234567890123", {902, 17, 110, 836, 811, 223}},
        {"TwelveDigitsAndLetterStayText", "123456789012A", {841, 63, 125, 187, 249, 1, 88, 29}},
        {"ThirteenDigitsAndLetter", "1234567890123A", {902, 17, 110, 836, 811, 223, 900, 29}},
        {"LoneByteJoinsTexts", "abc\x01" "def", {810, 32, 913, 1, 94, 179}},
        {"LongTextTakesSingleBytes", "\x01Hello\x02", {913, 1, 237, 131, 344, 913, 2}},
        {"ByteTakesShortTexts", "ab\x01\x02" "cd", {924, 163, 177, 269, 814, 412}},
        {"SixBytes", "\x80\x81\x82\x83\x84\x85", {924, 215, 318, 502, 193, 33}},
        {"SevenBytes", "\x80\x81\x82\x83\x84\x85\x86", {901, 215, 318, 502, 193, 33, 134}},
        {"OneByte", "\xFF", {901, 255}},
        {"ZeroByte", "\0"s, {901, 0}},
        {"LowerShiftToAlpha", "abCd", {810, 57, 63}},
        {"LowerLatchToAlpha", "abCDE", {810, 58, 842, 94}},
        {"LowerToMixed", "a1", {810, 841}},
        {"LowerLatchToPunct", "a;<>", {810, 865, 1, 89}},
        {"LowerShiftToPunct", "a;b", {810, 870, 59}},
        {"LowerSpace", "a b", {810, 781}},
        {"AlphaToMixed", "A1", {28, 59}},
        {"AlphaLatchToPunct", "A;<>", {28, 750, 32}},
        {"AlphaShiftToPunct", "A;B", {29, 1}},
        {"PunctBackToAlpha", "A;<>B", {28, 750, 32, 871}},
        {"LineFeedByShift", "A\nB", {29, 451}},
        {"MixedToLower", "1a", {841, 810}},
        {"MixedToAlpha", "1A", {841, 840}},
        {"MixedLatchToPunct", "1;<>", {841, 750, 32}},
        {"MixedShiftToPunct", "1;2", {841, 870, 89}},
        {"ByteShiftAfterOddValues", "A;<\x01>B", {29, 29, 59, 913, 1, 872, 59}},
        {"ByteShiftInPunctOdd", "AB;<>\x01!C", {1, 865, 1, 89, 913, 1, 880, 89}},
        {"ByteShiftInPunctEven", "A;<>\x01!B", {28, 750, 32, 913, 1, 329, 59}},
    };
    return cases;
}

}  // namespace pdf417test
