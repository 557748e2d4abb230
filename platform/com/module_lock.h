// SPDX-License-Identifier: MIT
// The lock count of an in-process server: objects, locks and outside references to
// cached class objects keep it above zero, and the library may unload only at zero.
#pragma once

#include <atomic>

namespace platform {

class ModuleLock {
public:
    // Both return the new count.
    long lock() { return ++count_; }
    long unlock() { return --count_; }
    long count() const { return count_.load(); }

private:
    // Objects of different apartments share it.
    std::atomic<long> count_{0};
};

// Holds one lock for its lifetime; a member of every object the module serves.
class ModuleLockHolder {
public:
    explicit ModuleLockHolder(ModuleLock& lock) : lock_(lock) { lock_.lock(); }
    ~ModuleLockHolder() { lock_.unlock(); }
    ModuleLockHolder(const ModuleLockHolder&) = delete;
    ModuleLockHolder& operator=(const ModuleLockHolder&) = delete;

private:
    ModuleLock& lock_;
};

}  // namespace platform
