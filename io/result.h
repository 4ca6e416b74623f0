// The one way a call of io/ and the layers above says whether it did its
// work: success, or the message for the user that says what failed and why
// (Expected, io/expected.h, is the same for a call that gives a value back).
// Like a from_chars result, the contract sits on the type: it cannot be
// dropped unread, and it tests true only when the call succeeded.
#pragma once

#include <string>
#include <utility>

namespace vorande {

class [[nodiscard]] Result {
public:
    // Success.
    Result() = default;

    // A failure with the message to show; an empty message still fails.
    static Result Failure(std::string message)
    {
        Result result;
        result.error_ = message.empty() ? std::string("The operation failed.") : std::move(message);
        return result;
    }

    // True when the call succeeded.
    explicit operator bool() const noexcept { return error_.empty(); }

    // The message of a failure; empty on success.
    const std::string& Error() const noexcept { return error_; }

private:
    std::string error_;
};

}  // namespace vorande
