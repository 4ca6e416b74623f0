/*
 * Replaces a row's finite numbers by their written-out texts, so that a set met again is not
 * formatted again. Share looks for the set among those kept and writes it into a free or recycled
 * slot when it is new. Each value then becomes a view into that slot's one string, cut at the
 * stored ends.
 */
#include "batch/recurring_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "batch/output_fields.h"

namespace vorande {
namespace {

// Comparing bits keeps 0.0 and -0.0 apart, which == would take for one number.
std::uint64_t BitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

bool RecurringNumberTexts::Holds(const Set& set, std::span<const ExtraValue> values)
{
    if (set.bits.size() != values.size()) return false;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (set.bits[k] != BitsOf(values[k].number)) return false;
    return true;
}

void RecurringNumberTexts::Write(Set& set, std::span<const ExtraValue> values)
{
    set.bits.clear();
    set.text.clear();
    set.ends.clear();
    for (const ExtraValue& value : values) {
        set.bits.push_back(BitsOf(value.number));
        AppendPlainNumber(set.text, value.number);
        set.ends.push_back(set.text.size());
    }
}

void RecurringNumberTexts::Share(std::span<ExtraValue> values)
{
    const bool allNumbers = std::all_of(values.begin(), values.end(), [](const ExtraValue& value) {
        return value.kind == ExtraValue::Kind::Number && std::isfinite(value.number);
    });
    if (!allNumbers || values.empty()) return;
    Set* found = nullptr;
    for (std::size_t k = 0; k < filled_ && found == nullptr; ++k)
        if (Holds(sets_[k], values)) found = &sets_[k];
    if (found == nullptr) {
        if (filled_ < kSets) {
            found = &sets_[filled_++];
        } else {
            // With the slots full they are overwritten in turn, 0 to 7 and round again, whichever
            // was used last.
            found = &sets_[next_];
            next_ = (next_ + 1) % kSets;
        }
        Write(*found, values);
    }
    const std::string_view text = found->text;
    std::size_t start = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The numbers 0.5 and 12 are kept as 0.512 with ends 3 and 5, so the slices are 0 to 3 and
        // 3 to 5.
        values[k] = ExtraValue::Json(text.substr(start, found->ends[k] - start));
        start = found->ends[k];
    }
}

}  // namespace vorande
