// The lakes one invocation of vorande-run has run and what came of them:
// the closing summary on standard error and the exit status.
#pragma once

#include <cstddef>
#include <ostream>

namespace vorande {

struct Tally {
    std::size_t lakes = 0;
    std::size_t notCompleted = 0;
    std::size_t warnings = 0;

    void Add(const Tally& other);
    // kAllCompleted or kSomeNotCompleted.
    [[nodiscard]] int Status() const;
    // The summary line, when a lake did not complete or a warning was given.
    void Summarise(std::ostream& err) const;
};

}  // namespace vorande
