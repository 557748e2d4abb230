// SPDX-License-Identifier: MIT
#include "platform/com/com_ref.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Counts its references as a COM object does; the last Release would free it.
struct Counted {
    int refs = 1;
    void AddRef() { ++refs; }
    unsigned long Release() { return --refs; }
};

// An out parameter as COM hands one: a new reference.
void handOut(Counted& object, void** out) {
    object.AddRef();
    *out = &object;
}

TEST(ComRef, ReleasesWhatItHoldsOnEveryPath) {
    Counted a, b;
    {
        platform::ComRef<Counted> ref(&a);
        EXPECT_EQ(ref.get(), &a);
    }
    EXPECT_EQ(a.refs, 0) << "released at the end of its scope";

    a.refs = 1;
    platform::ComRef<Counted> ref(&a);
    handOut(b, ref.putVoid());
    EXPECT_EQ(a.refs, 0) << "put releases what was held first";
    EXPECT_EQ(b.refs, 2);
    platform::ComRef<Counted> moved = std::move(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(b.refs, 2) << "a move hands the reference on, without counting";
    moved = platform::ComRef<Counted>();
    EXPECT_EQ(b.refs, 1);
}

TEST(ComRef, ReleaseHandsTheReferenceOn) {
    Counted a;
    Counted* out = nullptr;
    {
        platform::ComRef<Counted> ref(&a);
        out = ref.release();
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(out, &a);
    EXPECT_EQ(a.refs, 1) << "the caller's now";
}

}  // namespace
