// SPDX-License-Identifier: MIT
// The native side of the WebAssembly comparison: one code image's encode + bitmap +
// image text (bench/web/image_text_work.h), which bench/web/code_image_bench.mjs also
// times in Node and chromium:
//   build/linux/bench/image_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/web/image_text_work.h"

#include <benchmark/benchmark.h>

namespace {

using benchtexts::ImageTextCase;

void imageText(benchmark::State& state, ImageTextCase c) {
    const benchtexts::Bytes text = benchtexts::imageTextInput(c);
    const codeimage::CCodeImageMaker maker;
    for (auto _ : state) {
        const char first = benchtexts::imageTextWork(maker, text, c);
        if (first != 'Q') state.SkipWithError("no image text");
        benchmark::DoNotOptimize(first);
    }
    state.counters["text_bytes"] = double(text.size() - 1);
}

BENCHMARK_CAPTURE(imageText, ascii100, ImageTextCase::Ascii100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(imageText, ascii1000, ImageTextCase::Ascii1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(imageText, worst_level8_928, ImageTextCase::WorstLevel8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
