// Why the main window has no completed calculation to work from, in words
// that tell the user what to do: the field that is not a number, the water
// budget that cannot be formed or is not complete, or the step after the
// budget that stopped. Found by running the calculation sequence again on
// copies of the sheet and the record, so the reason is the model's own.
#pragma once

#include <string>

#include "input/input_sheet.h"
#include "model/model_run.h"

namespace vorande {

inline constexpr const char* kCalculateFirst = "Calculate the lake first.";

// "" when run holds a completed calculation whose inputs were all read;
// else one full sentence saying what is missing (kCalculateFirst when the
// sheet as it stands would calculate). Changes nothing.
std::string MissingCalculation(const InputSheet& sheet, const ModelRun& run);

}  // namespace vorande
