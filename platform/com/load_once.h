// SPDX-License-Identifier: MIT
// A value that is loaded on first use, under a lock, and kept until the owner takes it
// back (at module end). A load that fails is tried again by the next caller.
#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace platform {

template <class T>
class LoadOnce {
public:
    // load(T&) returns 0 on success or a failure status, which get() passes on.
    template <class Load>
    long get(T& out, Load&& load) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!value_) {
            T loaded{};
            long status = load(loaded);
            if (status != 0) return status;
            value_ = std::move(loaded);
        }
        out = *value_;
        return 0;
    }

    // The kept value, if any, for the owner to release; the next get() loads again.
    std::optional<T> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        return std::exchange(value_, std::nullopt);
    }

private:
    std::mutex mutex_;
    std::optional<T> value_;
};

}  // namespace platform
