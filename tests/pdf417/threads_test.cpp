// SPDX-License-Identifier: MIT
// encodeSymbol keeps no state: many threads at once give the single-threaded results.
#include "pdf417/bitmap.h"
#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

using namespace pdf417;
using namespace pdf417test;

namespace {

struct Job {
    Bytes input;
    int flags;
    int level;
};

struct Outcome {
    int status = -1;
    Codewords codewords;
    Bytes bmp;
    bool operator==(const Outcome& o) const { return status == o.status && codewords == o.codewords && bmp == o.bmp; }
};

Outcome run(const Job& job) {
    Symbol s;
    s.p.eccLevel = job.level;
    s.p.rowCount = 12;
    s.p.dataColumns = 7;
    s.encode(job.input, job.flags);
    Outcome o;
    o.status = s.p.status;
    if (s.p.status == SYM_OK) {
        o.codewords = s.codewords();
        o.bmp = makeSymbolBmp(s.p);
    }
    return o;
}

std::vector<Job> jobs() {
    std::mt19937 rng(16);
    const int flagSets[] = {SYM_INVERT, 0, SYM_MIN_LEVEL, SYM_KEEP_GRID, SYM_KEEP_ROWS | SYM_MIN_LEVEL};
    std::vector<Job> out;
    for (int i = 0; i < 160; ++i) {
        Job j;
        j.input.resize(rng() % 700);
        for (uint8_t& b : j.input) b = uint8_t(i % 3 ? 32 + rng() % 95 : rng() % 256);
        if (i % 7 == 0) j.input.insert(j.input.end(), 40, '7');
        j.flags = flagSets[i % 5];
        j.level = int(rng() % 9);
        out.push_back(j);
    }
    return out;
}

TEST(Threads, SixteenThreadsGiveTheSingleThreadedResults) {
    const std::vector<Job> all = jobs();
    std::vector<Outcome> expected;
    for (const Job& j : all) expected.push_back(run(j));

    constexpr int THREADS = 16;
    std::vector<std::vector<Outcome>> got(THREADS, std::vector<Outcome>(all.size()));
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready < THREADS) std::this_thread::yield();  // start together
            // Each thread walks the jobs from its own starting point, so that different
            // texts are encoded at the same moment.
            for (size_t k = 0; k < all.size(); ++k) {
                const size_t i = (k + size_t(t) * 10) % all.size();
                got[size_t(t)][i] = run(all[i]);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < THREADS; ++t)
        for (size_t i = 0; i < all.size(); ++i) ASSERT_TRUE(got[size_t(t)][i] == expected[i]) << "thread " << t << " job " << i;
}

}  // namespace
