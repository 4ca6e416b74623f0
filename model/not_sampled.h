// Lakes without in-lake observations. Where a run allows it, an observation
// text left empty means the lake was not sampled for that quantity: the run
// marks it so, beside the observation, and goes on. The budget, the
// predictions and the load target need no observation; the observed cells,
// their tests and that quantity's trophic state index show "NA" instead.
#pragma once

#include <array>
#include <string>

namespace vorande {

// What an observation text that is empty (or blanks only) means to a run.
enum class Observations {
    Required,     // an input error, as for any number text
    MayBeMissing  // the lake was not sampled for it
};

// The observations the latest conversion found not sampled. A marked
// observation's field holds 0, never a measurement.
struct NotSampledMarks {
    bool ObsTP = false;
    bool ObsChlrA = false;
    bool ObsSecchi = false;

    bool Any() const { return ObsTP || ObsChlrA || ObsSecchi; }
    bool All() const { return ObsTP && ObsChlrA && ObsSecchi; }
    // For the four indices in the order the chart and the report draw them
    // (average, TP, chlorophyll a, Secchi depth): true where the index has
    // no observation to come from (the average: where none was sampled).
    std::array<bool, 4> IndicesMissing() const { return {All(), ObsTP, ObsChlrA, ObsSecchi}; }
    bool operator==(const NotSampledMarks&) const = default;
};

// The text shown in place of a value that needs a missing observation.
inline constexpr const char* kNotAvailable = "NA";

// A text that stands for nothing typed: empty, or spaces and tabs only.
bool IsBlankText(const std::string& text);

// "The lake was not sampled for chlorophyll a." naming the marked
// quantities in the grid's order; "" when every observation is there.
std::string NotSampledNote(const NotSampledMarks& marks);

}  // namespace vorande
