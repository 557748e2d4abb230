// SPDX-License-Identifier: MIT
// encodeSymbol and its bit matrix against libzint (ZBarcode_Encode) and libzxing's
// writer (MultiFormatWriter, margin 0) on the same texts:
//   build/linux/bench/pdf417_bench
#define ZX_USE_UTF8
#include "bench/pdf417/bench_texts.h"
#include "pdf417/ecc.h"
#include "pdf417/symbol.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using benchtexts::Bytes;
using benchtexts::setWorstCase;

struct Texts {
    Bytes ascii100 = benchtexts::mixedAscii(100), ascii1000 = benchtexts::mixedAscii(1000),
          ascii1500 = benchtexts::mixedAscii(1500), gbk1000 = benchtexts::gbkText(1000);
    Bytes worst = benchtexts::worstCaseText();
};

const Texts& texts() {
    static const Texts t;
    return t;
}

void ours(benchmark::State& state, const Bytes* text, bool worst) {
    int codewords = 0, level = 0;
    for (auto _ : state) {
        pdf417::SymbolParams p;
        pdf417::initSymbolParams(&p);
        p.input = text->data();
        p.inputLength = int32_t(text->size());
        p.flags = pdf417::SYM_INVERT;
        if (worst) setWorstCase(p);
        pdf417::encodeSymbol(&p);
        benchmark::DoNotOptimize(p.bitMatrix);
        if (p.status != pdf417::SYM_OK) state.SkipWithError("encodeSymbol failed");
        codewords = p.codewordCount;
        level = p.eccLevel;
        pdf417::releaseSymbolParams(&p);
    }
    state.counters["codewords"] = codewords;
    state.counters["level"] = level;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

// level -1: libzint's own choice.
void zint(benchmark::State& state, const Bytes* text, int level) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = level;
    int rows = 0, width = 0;
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        const int error = ZBarcode_Encode(symbol, text->data(), int(text->size()));
        if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data);
        rows = symbol->rows;
        width = symbol->width;
    }
    ZBarcode_Delete(symbol);
    state.counters["rows"] = rows;
    state.counters["width"] = width;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

void zxing(benchmark::State& state, const Bytes* text) {
    // Each byte as one character of ISO 8859-1, so GBK bytes pass unchanged.
    const std::wstring contents(text->begin(), text->end());
    const ZXing::MultiFormatWriter writer =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::PDF417).setMargin(0).setEncoding(ZXing::CharacterSet::ISO8859_1);
    int height = 0, width = 0;
    for (auto _ : state) {
        try {
            const ZXing::BitMatrix matrix = writer.encode(contents, 0, 0);
            height = matrix.height();
            width = matrix.width();
            benchmark::DoNotOptimize(matrix);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["height"] = height;
    state.counters["width"] = width;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

// The Reed-Solomon division alone at level 8 over 416 data codewords, in each build.
void eccLevel8(benchmark::State& state, pdf417::EccKernel kernel) {
    if (!pdf417::eccKernelAvailable(kernel)) {
        state.SkipWithError("not on this CPU");
        return;
    }
    pdf417::SymbolParams p;
    pdf417::initSymbolParams(&p);
    for (int i = 0; i < 416; ++i) p.codewordList[i] = (i * 37 + 11) % 929;
    p.codewordList[0] = 416;
    pdf417::EncoderWork work;
    work.params = &p;
    for (auto _ : state) {
        p.eccLevel = 8;
        pdf417::computeEccWith(kernel, work, 416);
        benchmark::DoNotOptimize(p.codewordList[416]);
    }
}
BENCHMARK_CAPTURE(eccLevel8, portable, pdf417::EccKernel::Portable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(eccLevel8, avx2, pdf417::EccKernel::Avx2)->Unit(benchmark::kMicrosecond);

#define TEXT_BENCHMARKS(name, member, zintLevel)                                          \
    BENCHMARK_CAPTURE(ours, name, &texts().member, false)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(zint, name, &texts().member, zintLevel)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(zxing, name, &texts().member)->Unit(benchmark::kMicrosecond);

TEXT_BENCHMARKS(ascii100, ascii100, -1)
TEXT_BENCHMARKS(ascii1000, ascii1000, -1)
// libzint's own level for 1500 bytes does not fit a symbol; it gets 4, which this
// encoder ends at.
TEXT_BENCHMARKS(ascii1500, ascii1500, 4)
TEXT_BENCHMARKS(gbk1000, gbk1000, -1)
BENCHMARK_CAPTURE(ours, worst_level8_928, &texts().worst, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
