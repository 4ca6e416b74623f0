// The "Output" page: six budget results, each with a unit selector, and the
// retention coefficient. A selector's change rewrites its value box from the
// ModelRun field, never from the text in the box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/model_context.h"

namespace vorande {

// In the order of the Output page's rows.
enum class UnitSelector { AvgInTPunits, PhosLoadUnits, CVtpUnits, OutVolUnits, ResTimeUnits, WatLoadUnits };

inline constexpr UnitSelector kUnitSelectors[] = {UnitSelector::AvgInTPunits, UnitSelector::PhosLoadUnits,
                                                  UnitSelector::CVtpUnits,    UnitSelector::OutVolUnits,
                                                  UnitSelector::ResTimeUnits, UnitSelector::WatLoadUnits};

// The selector's entries in list order; the first is the model unit.
const std::vector<std::string>& UnitChoices(UnitSelector selector);
// The selector's text and its value box within the result texts.
std::string& SelectorText(ResultTexts& texts, UnitSelector selector);
std::string& ValueBoxText(ResultTexts& texts, UnitSelector selector);

// The value box's text for a selector text: the source field converted by
// the first entry that equals the text exactly, else shown in the model unit.
std::string ConvertedValueText(UnitSelector selector, const std::string& selectorText, const ModelRun& run,
                               const Separators& separators);

// A change handler: nothing unless the run is calculated (and, for the
// in-lake estimate, unless its box reads "NA"); else the box is rewritten.
void UnitsChange(UnitSelector selector, const ModelRun& run, ResultTexts& texts, const Separators& separators);

// Writes the six value boxes in model units and sets each selector back to its model unit.
void OutputResults(ModelContext& context);

}  // namespace vorande
