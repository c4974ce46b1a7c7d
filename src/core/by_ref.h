#pragma once

#include <type_traits>
#include <utility>

// The toolkit's procedures take arguments by reference and may write results
// back (a centred position, a shortened caption). ByRef binds to a caller's
// variable, which then receives the write-back, or to a temporary, so that
// callers can still pass literals where they do not need the result.
template <typename T>
class ByRef {
public:
    ByRef(T& variable) : target_(&variable) {}
    template <typename U>
    requires(!std::is_same_v<U, T&> && std::is_constructible_v<T, U>) ByRef(U&& value)
        : temporary_(std::forward<U>(value)), target_(&temporary_) {}
    ByRef(const ByRef&) = delete;
    ByRef& operator=(const ByRef&) = delete;

    T& get() { return *target_; }
    operator T&() { return *target_; }
    ByRef& operator=(const T& value) {
        *target_ = value;
        return *this;
    }

private:
    T temporary_{};
    T* target_;
};
