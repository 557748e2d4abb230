// SPDX-License-Identifier: MIT
// tavelock_get_code_image (libtavelock, the whole answer: conversion, encoding,
// painting, base64, the result text) against OpenSSL's base64 (EVP_EncodeBlock) of
// the same BMP bytes, in one process, for the largest symbol and a 100-character text.
//   build/linux/bench/code_image_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/codeimage/code_image_texts.h"
#include "codeimage/base64.h"
#include "codeimage/libtavelock.h"
#include "pdf417/bitmap.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using codeimagebench::LARGEST_ANSWER;

struct Case {
    std::u16string text;
    std::vector<unsigned char> bmp;  // the answer's BMP file
    size_t answerLength = 0;
};

Case makeCase(std::u16string text) {
    Case c;
    c.text = std::move(text);
    uint16_t* answer = nullptr;
    if (tavelock_get_code_image(reinterpret_cast<const uint16_t*>(c.text.data()), c.text.size(), &answer) != TAVELOCK_OK) {
        std::fprintf(stderr, "no answer\n");
        std::exit(1);
    }
    std::string imageText;
    for (const uint16_t* at = answer + 2; *at; ++at) imageText.push_back(char(*at));
    c.answerLength = imageText.size() + 2;
    tavelock_free(answer);
    c.bmp.resize(imageText.size());
    const int decoded = codeimage::decodeBase64Groups(c.bmp.data(), imageText.data(), int(imageText.size()));
    c.bmp.resize(size_t(decoded) - (imageText.size() - imageText.find_last_not_of('=') - 1));
    return c;
}

const Case& largest() {
    static const Case c = [] {
        Case made = makeCase(codeimagebench::mixedText<char16_t>(codeimagebench::LARGEST_TEXT_LENGTH, codeimagebench::LARGEST_TEXT_LETTERS));
        if (made.answerLength != LARGEST_ANSWER) {
            std::fprintf(stderr, "the text no longer makes the largest symbol (%zu)\n", made.answerLength);
            std::exit(1);
        }
        return made;
    }();
    return c;
}

const Case& text100() {
    static const Case c = makeCase(codeimagebench::mixedText<char16_t>(100, codeimagebench::TEXT100_LETTERS));
    return c;
}

void opensslBase64(benchmark::State& state, const Case& (*which)()) {
    const Case& c = which();
    std::vector<unsigned char> out(4 * (c.bmp.size() + 2) / 3 + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), c.bmp.data(), int(c.bmp.size())));
        benchmark::ClobberMemory();
    }
    state.counters["bmp_bytes"] = double(c.bmp.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.bmp.size()));
}

void getCodeImage(benchmark::State& state, const Case& (*which)()) {
    const Case& c = which();
    for (auto _ : state) {
        uint16_t* answer = nullptr;
        tavelock_get_code_image(reinterpret_cast<const uint16_t*>(c.text.data()), c.text.size(), &answer);
        benchmark::DoNotOptimize(answer);
        tavelock_free(answer);
    }
    state.counters["answer_chars"] = double(c.answerLength);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.bmp.size()));
}

BENCHMARK_CAPTURE(opensslBase64, largest, &largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(getCodeImage, largest, &largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(opensslBase64, text100, &text100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(getCodeImage, text100, &text100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
