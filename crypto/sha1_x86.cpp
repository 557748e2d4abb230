// SPDX-License-Identifier: MIT
// SHA-1 with the x86 SHA extensions, used when the CPU reports them.
#include <cpuid.h>
#include <immintrin.h>

#include "crypto/sha1_blocks.h"

#define SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

namespace crypto {
namespace {

// The next four message words: W[t] from W[t-16] .. W[t-1], four at a time.
SHA_TARGET inline __m128i nextWords(__m128i w16, __m128i w12, __m128i w8, __m128i w4) {
    return _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w16, w12), w8), w4);
}

// Four rounds with round function F; `previous` is ABCD before the last four rounds,
// from which the instructions derive the next E.
template <int F>
SHA_TARGET inline void fourRounds(__m128i& abcd, __m128i& previous, __m128i words) {
    __m128i e = _mm_sha1nexte_epu32(previous, words);
    previous = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, F);
}

SHA_TARGET void sha1BlocksShaNi(uint32_t state[5], const unsigned char* p, size_t count) {
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(int(state[4]), 0, 0, 0);

    for (; count > 0; --count, p += 64) {
        const __m128i abcdSaved = abcd, eSaved = e0;
        __m128i w0 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), byteSwap);
        __m128i w1 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), byteSwap);
        __m128i w2 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)), byteSwap);
        __m128i w3 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)), byteSwap);

        __m128i previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e0, w0), 0);
        fourRounds<0>(abcd, previous, w1);
        fourRounds<0>(abcd, previous, w2);
        fourRounds<0>(abcd, previous, w3);
        w0 = nextWords(w0, w1, w2, w3);
        fourRounds<0>(abcd, previous, w0);
        w1 = nextWords(w1, w2, w3, w0);
        fourRounds<1>(abcd, previous, w1);
        w2 = nextWords(w2, w3, w0, w1);
        fourRounds<1>(abcd, previous, w2);
        w3 = nextWords(w3, w0, w1, w2);
        fourRounds<1>(abcd, previous, w3);
        w0 = nextWords(w0, w1, w2, w3);
        fourRounds<1>(abcd, previous, w0);
        w1 = nextWords(w1, w2, w3, w0);
        fourRounds<1>(abcd, previous, w1);
        w2 = nextWords(w2, w3, w0, w1);
        fourRounds<2>(abcd, previous, w2);
        w3 = nextWords(w3, w0, w1, w2);
        fourRounds<2>(abcd, previous, w3);
        w0 = nextWords(w0, w1, w2, w3);
        fourRounds<2>(abcd, previous, w0);
        w1 = nextWords(w1, w2, w3, w0);
        fourRounds<2>(abcd, previous, w1);
        w2 = nextWords(w2, w3, w0, w1);
        fourRounds<2>(abcd, previous, w2);
        w3 = nextWords(w3, w0, w1, w2);
        fourRounds<3>(abcd, previous, w3);
        w0 = nextWords(w0, w1, w2, w3);
        fourRounds<3>(abcd, previous, w0);
        w1 = nextWords(w1, w2, w3, w0);
        fourRounds<3>(abcd, previous, w1);
        w2 = nextWords(w2, w3, w0, w1);
        fourRounds<3>(abcd, previous, w2);
        w3 = nextWords(w3, w0, w1, w2);
        fourRounds<3>(abcd, previous, w3);

        e0 = _mm_sha1nexte_epu32(previous, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = uint32_t(_mm_extract_epi32(e0, 3));
}

bool cpuHasShaExtensions() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    const bool sha = b & (1u << 29);
    return ssse3 && sse41 && sha;
}

}  // namespace

Sha1Blocks sha1BlocksAccelerated() { return cpuHasShaExtensions() ? sha1BlocksShaNi : nullptr; }

}  // namespace crypto
