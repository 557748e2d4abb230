// SPDX-License-Identifier: MIT
// The example person form (with its three pictures) to a PDF and to a 600-dpi PNG,
// each against a blank page of the same surface: a PDF with the two fonts embedded,
// an empty 4754 x 6807 PNG. Every iteration makes, draws and encodes a whole page.
#include "forms/form_tables.h"
#include "platform/draw/cairo/page_surface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string& personRecord() {
    static const std::string record = [] {
        std::ifstream in(std::string(HT_EXAMPLES_DIR) + "/person-record.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return record;
}

// One character in each of the forms' two faces, so that a blank PDF embeds both.
void drawBothFonts(platform::DeviceContext& dc) {
    for (const char* face : {"\xBA\xDA\xCC\xE5", "\xCB\xCE\xCC\xE5"}) {
        platform::FontSpec spec;
        spec.face = face;
        spec.height = 100;
        auto font = dc.createFont(spec);
        platform::Font* own = dc.selectFont(font.get());
        dc.drawText("\xB1\xED", 2, {0, 0, 200, 200}, platform::TEXT_SINGLELINE);
        dc.selectFont(own);
    }
}

void page(benchmark::State& state, platform::PageFormat format, bool form) {
    if (personRecord().empty()) {
        state.SkipWithError("examples/person-record.txt not found");
        return;
    }
    using Clock = std::chrono::steady_clock;
    size_t bytes = 0;
    Clock::duration drawing{}, finishing{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto surface = platform::PageSurface::create(format, 600);
        if (form) {
            forms::FormRecord record;
            benchmark::DoNotOptimize(forms::drawPersonTable(personRecord().c_str(), surface->deviceContext(), record));
        } else if (format == platform::PageFormat::Pdf) {
            drawBothFonts(surface->deviceContext());
        }
        const Clock::time_point drawn = Clock::now();
        std::vector<uint8_t> file;
        surface->finish(file);
        finishing += Clock::now() - drawn;
        drawing += drawn - start;
        bytes = file.size();
    }
    state.counters["file_bytes"] = double(bytes);
    // Where the page's time goes: making and drawing it, or Cairo encoding it (a
    // PDF's fonts are subset then).
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["draw_ms"] = benchmark::Counter(ms(drawing), benchmark::Counter::kAvgIterations);
    state.counters["finish_ms"] = benchmark::Counter(ms(finishing), benchmark::Counter::kAvgIterations);
}

void BM_BlankPdf(benchmark::State& s) { page(s, platform::PageFormat::Pdf, false); }
void BM_PersonFormPdf(benchmark::State& s) { page(s, platform::PageFormat::Pdf, true); }
void BM_BlankPng600(benchmark::State& s) { page(s, platform::PageFormat::Png, false); }
void BM_PersonFormPng600(benchmark::State& s) { page(s, platform::PageFormat::Png, true); }

BENCHMARK(BM_BlankPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonFormPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankPng600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonFormPng600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
