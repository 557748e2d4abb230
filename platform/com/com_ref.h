// SPDX-License-Identifier: MIT
// One counted reference to a COM interface, released when it goes: every path frees
// what it was given, with no hand Release calls.
#pragma once

#include <utility>

namespace platform {

template <class T>
class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller holds (as an out parameter hands one over).
    explicit ComRef(T* p) : p_(p) {}
    ~ComRef() { reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // For out parameters: releases what is held, then lends its slot.
    T** put() {
        reset();
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // Hands the reference on to a caller's out parameter.
    T* release() { return std::exchange(p_, nullptr); }

    void reset() {
        // Cleared first: a Release that reaches this holder again finds it empty.
        if (T* held = std::exchange(p_, nullptr)) held->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace platform
