// SPDX-License-Identifier: MIT
// The WebAssembly side of the comparison: the same work as image_text_bench, in a loop
// that bench/web/code_image_bench.mjs times in Node and in chromium.
#include "bench/web/image_text_work.h"

namespace {

benchtexts::Bytes preparedText;
benchtexts::ImageTextCase preparedCase;

}  // namespace

// Makes the case's text (0: 100 bytes, 1: 1000 bytes, 2: level-8 worst case); returns
// its length.
extern "C" __attribute__((export_name("bench_prepare"))) int benchPrepare(int c) {
    preparedCase = benchtexts::ImageTextCase(c);
    preparedText = benchtexts::imageTextInput(preparedCase);
    return int(preparedText.size()) - 1;
}

// The prepared text's bytes.
extern "C" __attribute__((export_name("bench_text"))) const unsigned char* benchText() { return preparedText.data(); }

// Runs the work `iterations` times; returns how many made an image text.
extern "C" __attribute__((export_name("bench_run"))) int benchRun(int iterations) {
    const codeimage::CCodeImageMaker maker;
    int made = 0;
    for (int i = 0; i < iterations; ++i) made += benchtexts::imageTextWork(maker, preparedText, preparedCase) == 'Q';
    return made;
}
