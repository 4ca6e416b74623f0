// The texts of sets of numbers that recur whole from lake to lake: a
// region's calibration values are the same in every lake of the region, so
// each set seen lately is written once and its texts are kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "batch/run_output.h"

namespace vorande {

class RecurringNumberTexts {
public:
    // Gives the numbers of values as their texts (JSON values written out),
    // the same texts the line would write for them. Only a set of finite
    // numbers is kept; any other is left as it is. The texts stay valid
    // until the next call.
    void Share(std::span<ExtraValue> values);

private:
    struct Set {
        std::vector<std::uint64_t> bits;
        std::string text;
        std::vector<std::size_t> ends;  // where each number's text ends in text
    };
    static constexpr std::size_t kSets = 8;
    std::array<Set, kSets> sets_;
    std::size_t filled_ = 0;
    std::size_t next_ = 0;  // the set to replace next, once all are filled

    static bool Holds(const Set& set, std::span<const ExtraValue> values);
    void Write(Set& set, std::span<const ExtraValue> values);
};

}  // namespace vorande
