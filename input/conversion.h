// The conversion chain: each number text of the sheet read in a fixed order,
// converted into its model unit and stored in ModelRun. The first text that
// is not a number stops the chain with InputError set.
#pragma once

#include <string_view>

#include "input/input_sheet.h"
#include "model/model_run.h"

namespace vorande {

void ConvertWatArea(const InputSheet& sheet, ModelRun& run);
void ConvertSurfArea(const InputSheet& sheet, ModelRun& run);
void ConvertMeanDepth(const InputSheet& sheet, ModelRun& run);
void ConvertTP(const InputSheet& sheet, ModelRun& run);
void ConvertChlrA(const InputSheet& sheet, ModelRun& run);
void ConvertSechi(const InputSheet& sheet, ModelRun& run);
void ConvertCalibratable(const InputSheet& sheet, ModelRun& run);
void ConvertError(const InputSheet& sheet, ModelRun& run);
// Reads the alkalinity with its unit as typed; a text that is not a number
// leaves it unread and never sets InputError.
void ConvertAlkalinity(const InputSheet& sheet, ModelRun& run);

// Runs the eight steps, each only while InputError is 0, and then reads the
// alkalinity; true when every text was a number. A value that fits as read
// but not after its unit factor throws "Floating point overflow".
bool ConvertInputSheet(const InputSheet& sheet, ModelRun& run);

// The first field, in the order in which the conversion reads them, whose
// text is not a number; "" when every one is.
std::string_view FailedField(const InputSheet& sheet);

}  // namespace vorande
