// SPDX-License-Identifier: MIT
// A heap that refuses: the encoder reports SYM_OUT_OF_MEMORY, makes no matrix, leaks
// nothing (LeakSanitizer watches) and throws nothing.
#include "pdf417/bitmap.h"
#include "tests/pdf417/symbol_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// While armed (failAt not 0), allocations are counted and the one numbered failAt
// (from 1) fails.
int failAt = 0;
int allocations = 0;

void* allocate(std::size_t size) {
    if (failAt != 0 && ++allocations == failAt) return nullptr;
    return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace pdf417;
using namespace pdf417test;

namespace {

struct Armed {
    explicit Armed(int n) {
        allocations = 0;
        failAt = n;
    }
    ~Armed() { failAt = 0; }
};

// Many segments, so that the segment list grows more than once.
Bytes manySegments() { return repeated("Hello\x01\x02", 50); }

// Encodes with only the encoder's own allocations inside the armed stretch.
void encodeArmed(Symbol& s, const Bytes& input, int failAtAllocation) {
    s.p.input = input.data();
    s.p.inputLength = int32_t(input.size());
    s.p.flags = SYM_INVERT;
    Armed armed(failAtAllocation);
    encodeSymbol(&s.p);
}

TEST(OutOfMemory, EveryAllocationOfAnEncodeCanFail) {
    const Bytes input = manySegments();
    int count = 0;
    {
        Symbol probe;
        encodeArmed(probe, input, -1);  // counts without failing
        count = allocations;
        ASSERT_EQ(probe.p.status, SYM_OK);
    }
    ASSERT_GE(count, 3);  // the list, its growth, the matrix
    for (int n = 1; n <= count; ++n) {
        Symbol s;
        encodeArmed(s, input, n);
        EXPECT_EQ(s.p.status, SYM_OUT_OF_MEMORY) << "allocation " << n;
        EXPECT_EQ(s.p.bitMatrix, nullptr) << "allocation " << n;
    }
}

TEST(OutOfMemory, BmpFileThatCannotBeAllocatedIsEmpty) {
    Symbol s;
    s.encode(bytesOf("Hello World"), SYM_INVERT);
    ASSERT_EQ(s.p.status, SYM_OK);
    std::vector<uint8_t> file;
    {
        Armed armed(1);
        file = makeSymbolBmp(s.p);
    }
    EXPECT_TRUE(file.empty());
    EXPECT_NE(s.p.bitMatrix, nullptr) << "the matrix stays with the record";
}

}  // namespace
