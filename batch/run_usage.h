// What vorande-run says about its own use: the usage text that --help
// prints (its options, the columns of a lakes table, the output keys and
// the exit statuses; the man page resources/vorande-run.1 says the same at
// length), the exit statuses themselves, and the message of a usage error.
#pragma once

#include <ostream>
#include <string>

namespace vorande {

extern const char* const kRunUsage;

// Exit statuses.
inline constexpr int kAllCompleted = 0;
inline constexpr int kSomeNotCompleted = 1;
inline constexpr int kUsageError = 2;

// Writes the problem, the usage's synopsis and where to find the rest to
// err; returns kUsageError.
[[nodiscard]] int UsageError(std::ostream& err, const std::string& problem);

}  // namespace vorande
