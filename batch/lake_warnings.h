// What vorande-run notices about a lake without stopping its run: texts the
// model takes by a rule that a user may not expect (a unit or an ecoregion
// that is not listed), numbers that look like another unit, and a budget
// without an outflow. And, for a run that stopped at an input, which field
// stopped it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/input_sheet.h"
#include "model/model_run.h"

namespace vorande {

// Warnings about the sheet as the conversion will read it, in field order:
// the ecoregion, the unit texts, the stream phosphorus.
void AddSheetWarnings(const InputSheet& sheet, std::vector<std::string>& warnings);

// A warning when the budget of the converted inputs has no outflow, naming
// its cause.
void AddOutflowWarning(const ModelRun& run, std::vector<std::string>& warnings);

}  // namespace vorande
