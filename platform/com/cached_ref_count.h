// SPDX-License-Identifier: MIT
// The reference count of an object that the module keeps for its whole life, such as
// a class object. The module holds the first reference; while anybody else holds one
// too, the module stays locked.
#pragma once

#include "platform/com/module_lock.h"

#include <mutex>

namespace platform {

class CachedRefCount {
public:
    explicit CachedRefCount(ModuleLock& lock) : lock_(lock) {}

    // Both return the new count. The count and the module's lock change together,
    // so that two apartments racing on the count cannot leave the lock behind.
    unsigned long addRef();
    unsigned long release();

private:
    std::mutex mutex_;
    unsigned long count_ = 1;
    ModuleLock& lock_;
};

}  // namespace platform
