// The calibration defaults of the four ecoregions. The ecoregion text is
// compared whole and case-sensitively with "NLF", "CHF" and "WCP"; any other
// text ("NGP", an empty or a typed text) takes the last column.
#pragma once

#include "input/input_sheet.h"

namespace vorande {

// Sets the ten error terms to their defaults and the five regional values to
// the column of the sheet's current EcoRegion.
void ApplyEcoRegionDefaults(InputSheet& sheet);

}  // namespace vorande
