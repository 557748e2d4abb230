// SPDX-License-Identifier: MIT
#include "pdf417/ecc.h"

#include <cassert>
#include <cstdint>

// x86 compilers of the GCC family can build one function for AVX2 and ask the CPU at
// run time whether to use it.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define HT_ECC_AVX2 1
#define HT_ALWAYS_INLINE __attribute__((always_inline))
#else
#define HT_ECC_AVX2 0
#define HT_ALWAYS_INLINE
#endif

namespace pdf417 {
namespace {

constexpr int ECC_TOTAL = 1022;  // 2 + 4 + ... + 512
constexpr int LANES = 8;         // the inner loop runs in whole blocks of 8

struct EccTables {
    int offset[MAX_ECC_LEVEL + 1];
    int coefficients[ECC_TOTAL];
    // Per level, (929 - a[k-1-j]) mod 929 for j = 0..k-1, zero-padded to whole blocks:
    // the order and sign in which the division adds them.
    uint32_t steps[ECC_TOTAL + 2 * LANES];
    int stepOffset[MAX_ECC_LEVEL + 1];

    EccTables() : offset(), coefficients(), steps(), stepOffset() {
        int at = 0;
        int stepAt = 0;
        for (int level = 0; level <= MAX_ECC_LEVEL; ++level) {
            const int k = 2 << level;
            int* a = coefficients + at;
            // g(x) multiplied out one factor (x - 3^i) at a time; poly[i] is the
            // coefficient of x^i, poly[degree] = 1.
            int poly[512 + 1] = {1};
            int root = 1;
            for (int degree = 0; degree < k; ++degree) {
                root = root * 3 % GF;
                for (int i = degree + 1; i >= 0; --i) {
                    const int shifted = i > 0 ? poly[i - 1] : 0;
                    const int kept = i <= degree ? poly[i] : 0;
                    poly[i] = ((shifted - root * kept) % GF + GF) % GF;
                }
            }
            for (int i = 0; i < k; ++i) a[i] = poly[i];
            offset[level] = at;
            stepOffset[level] = stepAt;
            for (int j = 0; j < k; ++j) steps[stepAt + j] = uint32_t((GF - a[k - 1 - j]) % GF);
            at += k;
            stepAt += (k + LANES - 1) / LANES * LANES;
        }
    }
};

const EccTables& tables() {
    static const EccTables t;
    return t;
}

// Long division of data(x) * x^k by g(x); the remainder's coefficients, negated, are
// the k codewords written to ecc. The remainder window slides along a local array
// acc one element per data codeword, so each step is a plain multiply-add over the
// window, in whole blocks of LANES that the compiler turns into vector code; reductions
// modulo 929 wait for the end. An element receives at most k = 512 products below
// 929^2, which stays below 2^32. The window's first element, which the next step needs
// at once, is also kept in a register: the step's multiply-adds then stay off the chain
// from one quotient digit to the next.
HT_ALWAYS_INLINE inline void divide(const int32_t* data, int n, const uint32_t* step, int k, int32_t* ecc) {
    uint32_t acc[SYM_MAX_CODEWORDS + LANES];
    const int span = n + (k + LANES - 1) / LANES * LANES;
    for (int i = 0; i < span; ++i) acc[i] = 0;
    uint32_t head = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t t = (uint32_t(data[i]) + head) % GF;
        uint32_t* e = acc + i + 1;
        head = e[0] + t * step[0];
        for (int j = 0; j < k; j += LANES) {
            for (int l = 0; l < LANES; ++l) e[j + l] += t * step[j + l];
        }
    }
    for (int j = 0; j < k; ++j) ecc[j] = int32_t((GF - acc[n + j] % GF) % GF);
}

#if HT_ECC_AVX2
// The same division compiled for 256-bit vectors, chosen at run time.
__attribute__((target("avx2"))) void divideAvx2(const int32_t* data, int n, const uint32_t* step, int k, int32_t* ecc) {
    divide(data, n, step, k, ecc);
}
#endif

}  // namespace

bool eccKernelAvailable(EccKernel kernel) {
#if HT_ECC_AVX2
    if (kernel == EccKernel::Avx2) {
        static const bool avx2 = [] {
            __builtin_cpu_init();  // also right when the first encode runs before constructors
            return __builtin_cpu_supports("avx2") != 0;
        }();
        return avx2;
    }
#endif
    return kernel == EccKernel::Portable;
}

const int* eccCoefficients(int level) {
    if (level < 0 || level > MAX_ECC_LEVEL) return nullptr;
    return tables().coefficients + tables().offset[level];
}

void computeEcc(EncoderWork& work, int n) { computeEccWith(eccKernelAvailable(EccKernel::Avx2) ? EccKernel::Avx2 : EccKernel::Portable, work, n); }

void computeEccWith(EccKernel kernel, EncoderWork& work, int n) {
    SymbolParams& p = *work.params;
    if (p.eccLevel < 0 || p.eccLevel > MAX_ECC_LEVEL) p.eccLevel = 0;
    const int k = 2 << p.eccLevel;
    assert(n >= 0 && n + k <= SYM_MAX_CODEWORDS);
    const uint32_t* step = tables().steps + tables().stepOffset[p.eccLevel];

#if HT_ECC_AVX2
    if (kernel == EccKernel::Avx2) {
        divideAvx2(p.codewordList, n, step, k, p.codewordList + n);
        return;
    }
#endif
    (void)kernel;
    divide(p.codewordList, n, step, k, p.codewordList + n);
}

}  // namespace pdf417
