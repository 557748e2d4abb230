// SPDX-License-Identifier: MIT
// The texts both code image benchmarks time: one that makes the largest symbol and one
// of 100 characters, made the same way on Linux and on Windows.
#pragma once

#include <cstddef>
#include <string>

namespace codeimagebench {

// The largest symbol: 928 codewords, a 119,070-byte BMP, a 158,762-character answer.
constexpr size_t LARGEST_ANSWER = 158762;
constexpr size_t LARGEST_TEXT_LENGTH = 1800;
constexpr const char* LARGEST_TEXT_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr const char* TEXT100_LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.-";

// length characters drawn from letters by a fixed linear congruential sequence.
template <class Char>
std::basic_string<Char> mixedText(size_t length, const char* letters) {
    const std::string alphabet(letters);
    std::basic_string<Char> text;
    unsigned state = 12345;
    for (size_t i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        text.push_back(Char(alphabet[(state >> 16) % alphabet.size()]));
    }
    return text;
}

}  // namespace codeimagebench
