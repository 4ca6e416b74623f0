// A value, or the message for the user that says why there is none: the
// failure convention of io/ and the layers above it when a call gives
// something back (Result, io/result.h, is the case without a value). The
// contract sits on the type, as with Result: it cannot be dropped unread, it
// tests true only when it holds a value, and the value is only to be read
// then (reading it from a failure is a programming error, caught by an
// assertion in a debug build).
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "io/result.h"

namespace vorande {

template <class T>
class [[nodiscard]] Expected {
public:
    // A value.
    Expected(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): `return value;`

    // A failure with the message to show; an empty message still fails.
    static Expected Failure(std::string message) { return Expected(Result::Failure(std::move(message))); }

    // The failure of a call whose Result failed, passed on: `return result;`.
    Expected(Result failure) : failure_(std::move(failure))  // NOLINT(google-explicit-constructor)
    {
        assert(!failure_ && "an Expected made from a Result that succeeded holds no value");
    }

    // True when there is a value.
    explicit operator bool() const noexcept { return value_.has_value(); }

    // The message of a failure; empty when there is a value.
    const std::string& Error() const noexcept { return failure_.Error(); }

    // The failure alone (or success), for a caller that gives back a Result.
    Result Status() const { return value_ ? Result() : failure_; }

    T& operator*() & { return Checked(); }
    const T& operator*() const& { return const_cast<Expected*>(this)->Checked(); }
    T&& operator*() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &const_cast<Expected*>(this)->Checked(); }

private:
    T& Checked()
    {
        assert(value_ && "the value of a failed Expected read");
        return *value_;
    }

    std::optional<T> value_;
    Result failure_;
};

}  // namespace vorande
