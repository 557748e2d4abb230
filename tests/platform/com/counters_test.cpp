// SPDX-License-Identifier: MIT
#include "platform/com/cached_ref_count.h"
#include "platform/com/load_once.h"
#include "platform/com/module_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 16;

template <class Fn>
void onThreads(Fn fn) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(fn, t);
    for (auto& thread : threads) thread.join();
}

TEST(ModuleLock, HoldersLockForTheirLifetimeAcrossThreads) {
    platform::ModuleLock lock;
    onThreads([&](int) {
        for (int i = 0; i < 1000; ++i) {
            platform::ModuleLockHolder hold(lock);
            EXPECT_GT(lock.count(), 0);
        }
    });
    EXPECT_EQ(lock.count(), 0);
}

TEST(CachedRefCount, OnlyReferencesBeyondTheModulesOwnLockTheModule) {
    platform::ModuleLock lock;
    platform::CachedRefCount refs(lock);
    EXPECT_EQ(lock.count(), 0);
    EXPECT_EQ(refs.addRef(), 2u);
    EXPECT_EQ(refs.addRef(), 3u);
    EXPECT_EQ(lock.count(), 1);
    EXPECT_EQ(refs.release(), 2u);
    EXPECT_EQ(lock.count(), 1);
    EXPECT_EQ(refs.release(), 1u);
    EXPECT_EQ(lock.count(), 0);
    // The module's own reference stays whatever a client releases too often.
    EXPECT_EQ(refs.release(), 1u);
    EXPECT_EQ(lock.count(), 0);
}

TEST(CachedRefCount, RacingClientsLeaveNoLockBehind) {
    platform::ModuleLock lock;
    platform::CachedRefCount refs(lock);
    onThreads([&](int) {
        for (int i = 0; i < 2000; ++i) {
            refs.addRef();
            EXPECT_EQ(lock.count(), 1);
            refs.release();
        }
    });
    EXPECT_EQ(lock.count(), 0);
    EXPECT_EQ(refs.addRef(), 2u);
}

TEST(LoadOnce, LoadsOnceForAllThreadsAndKeepsTheValue) {
    platform::LoadOnce<int> value;
    std::atomic<int> loads{0};
    onThreads([&](int) {
        int got = 0;
        EXPECT_EQ(value.get(got, [&](int& out) {
            ++loads;
            out = 42;
            return 0L;
        }), 0);
        EXPECT_EQ(got, 42);
    });
    EXPECT_EQ(loads.load(), 1);
    EXPECT_EQ(value.take(), 42);
    EXPECT_EQ(value.take(), std::nullopt);
}

TEST(LoadOnce, AFailedLoadIsTriedAgain) {
    platform::LoadOnce<int> value;
    int got = -1;
    EXPECT_EQ(value.get(got, [](int& out) {
        out = 1;
        return -7L;
    }), -7);
    EXPECT_EQ(got, -1);
    EXPECT_EQ(value.take(), std::nullopt);
    EXPECT_EQ(value.get(got, [](int& out) {
        out = 5;
        return 0L;
    }), 0);
    EXPECT_EQ(got, 5);
}

}  // namespace
