// SPDX-License-Identifier: MIT
#include "pdf417/ecc.h"

#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace pdf417;
using namespace pdf417test;

namespace {

int mulmod(int a, int b) { return int(int64_t(a) * b % GF); }

int power(int base, int e) {
    int r = 1;
    while (e-- > 0) r = mulmod(r, base);
    return r;
}

// The codewords after `data` at `level`, through computeEcc or one of its kernels.
Codewords eccOf(const Codewords& data, int level, const EccKernel* kernel = nullptr) {
    SymbolParams p;
    initSymbolParams(&p);
    std::copy(data.begin(), data.end(), p.codewordList);
    p.eccLevel = level;
    EncoderWork work;
    work.params = &p;
    if (kernel) {
        computeEccWith(*kernel, work, int(data.size()));
    } else {
        computeEcc(work, int(data.size()));
    }
    return Codewords(p.codewordList + data.size(), p.codewordList + data.size() + size_t(2 << p.eccLevel));
}

// The division as plainly written: one reduction per step, remainder shifted each time.
Codewords plainEcc(const Codewords& data, int level) {
    const int k = 2 << level;
    const int* a = eccCoefficients(level);
    Codewords e(size_t(k) + 1, 0);
    for (int d : data) {
        const int t = d + e[0];
        for (int j = 0; j < k; ++j) e[size_t(j)] = (e[size_t(j) + 1] + GF - t * a[k - 1 - j] % GF) % GF;
    }
    e.pop_back();
    for (int& v : e) v = (GF - v) % GF;
    return e;
}

TEST(EccCoefficients, FirstTwoLevelsAreTheStandardTables) {
    EXPECT_EQ(Codewords(eccCoefficients(0), eccCoefficients(0) + 2), (Codewords{27, 917}));
    EXPECT_EQ(Codewords(eccCoefficients(1), eccCoefficients(1) + 4), (Codewords{522, 568, 723, 809}));
    EXPECT_EQ(eccCoefficients(-1), nullptr);
    EXPECT_EQ(eccCoefficients(9), nullptr);
}

TEST(EccCoefficients, GeneratorHasRootsThreeToTheOneThroughK) {
    for (int level = 0; level <= MAX_ECC_LEVEL; ++level) {
        const int k = 2 << level;
        const int* a = eccCoefficients(level);
        for (int i = 1; i <= k + 1; ++i) {
            const int x = power(3, i);
            int g = 1;  // Horner from the implied leading 1
            for (int j = k - 1; j >= 0; --j) g = (mulmod(g, x) + a[j]) % GF;
            if (i <= k) {
                EXPECT_EQ(g, 0) << "level " << level << " root 3^" << i;
            } else {
                EXPECT_NE(g, 0) << "level " << level << " 3^(k+1) is no root";
            }
        }
    }
}

TEST(Ecc, DescriptorOfEmptyTextGivesReversedCoefficients) {
    EXPECT_EQ(eccOf({1}, 0), (Codewords{917, 27}));
    EXPECT_EQ(eccOf({1}, 2), (Codewords{379, 428, 653, 646, 284, 436, 308, 237}));
}

TEST(Ecc, HelloWorldAtLevelTwo) {
    EXPECT_EQ(eccOf({8, 237, 131, 344, 807, 674, 521, 119}, 2),
              (Codewords{522, 715, 288, 230, 761, 302, 613, 486}));
}

TEST(Ecc, LevelOutOfRangeCountsAsZero) {
    for (int level : {9, -1, 1000}) {
        SymbolParams p;
        initSymbolParams(&p);
        p.codewordList[0] = 1;
        p.eccLevel = level;
        EncoderWork work;
        work.params = &p;
        computeEcc(work, 1);
        EXPECT_EQ(p.eccLevel, 0);
        EXPECT_EQ(p.codewordList[1], 917);
        EXPECT_EQ(p.codewordList[2], 27);
    }
}

std::vector<EccKernel> kernels() {
    std::vector<EccKernel> out;
    for (EccKernel k : {EccKernel::Portable, EccKernel::Avx2})
        if (eccKernelAvailable(k)) out.push_back(k);
    return out;
}

TEST(Ecc, EveryLevelMakesCodewordsOfTheCode) {
    std::mt19937 rng(929);
    ASSERT_TRUE(eccKernelAvailable(EccKernel::Portable));
    for (int level = 0; level <= MAX_ECC_LEVEL; ++level) {
        const int k = 2 << level;
        for (int n : {1, 2, 7, 8, 9, SYM_MAX_CODEWORDS - k}) {
            Codewords data(static_cast<size_t>(n), 0);
            for (int& d : data) d = int(rng() % GF);
            if (n > 1) data[size_t(n) - 1] = 928;  // the largest value reaches the sums too
            const Codewords ecc = plainEcc(data, level);
            for (const EccKernel kernel : kernels())
                ASSERT_EQ(eccOf(data, level, &kernel), ecc) << "kernel " << int(kernel) << " level " << level << " n " << n;
            // data(x) x^k + ecc(x) vanishes at every root of g.
            Codewords all = data;
            all.insert(all.end(), ecc.begin(), ecc.end());
            for (int i = 1; i <= k; ++i) {
                const int x = power(3, i);
                int c = 0;
                for (int v : all) c = (mulmod(c, x) + v) % GF;
                ASSERT_EQ(c, 0) << "level " << level << " n " << n << " root 3^" << i;
            }
        }
    }
}

TEST(Ecc, LargestValuesEverywhereAtLevelEight) {
    // The sums that the fast division leaves unreduced are largest here.
    const Codewords data(416, 928);
    for (const EccKernel kernel : kernels()) EXPECT_EQ(eccOf(data, 8, &kernel), plainEcc(data, 8)) << int(kernel);
}

}  // namespace
