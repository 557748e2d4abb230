// SPDX-License-Identifier: MIT
#include "platform/com/cached_ref_count.h"

namespace platform {

unsigned long CachedRefCount::addRef() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (++count_ == 2) lock_.lock();
    return count_;
}

unsigned long CachedRefCount::release() {
    std::lock_guard<std::mutex> guard(mutex_);
    // A client that releases more than it holds must not take the module's own reference.
    if (count_ <= 1) return count_;
    if (--count_ == 1) lock_.unlock();
    return count_;
}

}  // namespace platform
