// The calibration defaults of the four ecoregions and their typical trophic
// state index ranges. The ecoregion text is compared whole and
// case-sensitively with "NLF", "CHF" and "WCP"; any other text ("NGP", an
// empty or a typed text) takes the last column.
#pragma once

#include <array>
#include <string>

#include "input/input_sheet.h"

namespace vorande {

// Sets the ten error terms to their defaults and the five regional values to
// the column of the sheet's current EcoRegion.
void ApplyEcoRegionDefaults(InputSheet& sheet);

// Low and high ends of the average, phosphorus, chlorophyll a and Secchi
// index ranges, in that order.
using EcoRegRange = std::array<int, 8>;
inline constexpr std::size_t kChlrARangeLow = 4;

// The ecoregion's typical index ranges, as the screen chart draws them.
const EcoRegRange& EcoRegRanges(const std::string& ecoRegion);

// The printed report's ranges: the same, except that the report starts the
// "NLF" chlorophyll a range at 0.
inline constexpr int kPrintedNlfChlrALow = 0;
const EcoRegRange& PrintedEcoRegRanges(const std::string& ecoRegion);

}  // namespace vorande
