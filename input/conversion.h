// The conversion chain: each number text of the sheet read in a fixed order,
// converted into its model unit and stored in ModelRun. The first text that
// is not a number stops the chain with InputError set.
#pragma once

#include <string_view>

#include "input/input_sheet.h"
#include "model/model_run.h"
#include "model/not_sampled.h"

namespace vorande {

void ConvertWatArea(const InputSheet& sheet, ModelRun& run);
void ConvertSurfArea(const InputSheet& sheet, ModelRun& run);
void ConvertMeanDepth(const InputSheet& sheet, ModelRun& run);
// The three observations. Where they may be missing, an empty (or blank)
// text marks the observation not sampled, leaves 0 in its field and is no
// input error; any other text is read as always and clears the mark.
void ConvertTP(const InputSheet& sheet, ModelRun& run, Observations observations = Observations::Required);
void ConvertChlrA(const InputSheet& sheet, ModelRun& run, Observations observations = Observations::Required);
void ConvertSechi(const InputSheet& sheet, ModelRun& run, Observations observations = Observations::Required);
void ConvertCalibratable(const InputSheet& sheet, ModelRun& run);
void ConvertError(const InputSheet& sheet, ModelRun& run);
// Reads the alkalinity with its unit as typed; a text that is not a number
// leaves it unread and never sets InputError.
void ConvertAlkalinity(const InputSheet& sheet, ModelRun& run);

// Runs the eight steps, each only while InputError is 0, and then reads the
// alkalinity; true when every text was a number. A value that fits as read
// but not after its unit factor throws "Floating point overflow".
bool ConvertInputSheet(const InputSheet& sheet, ModelRun& run, Observations observations = Observations::Required);

// The first field, in the order in which the conversion reads them, whose
// text is not a number; "" when every one is.
std::string_view FailedField(const InputSheet& sheet, Observations observations = Observations::Required);

}  // namespace vorande
