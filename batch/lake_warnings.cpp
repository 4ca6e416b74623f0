/*
 * Looks for input that runs but is probably not what was meant, and words a warning for it.
 * AddSheetWarnings needs only the sheet's texts, while AddOutflowWarning needs a run whose areas,
 * runoff, precipitation and evaporation are already converted. Both append to the caller's list
 * and change nothing else.
 */
#include "batch/lake_warnings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "input/parse_number.h"
#include "model/checked_math.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

// The member pointer lets one loop check each unit field of a sheet against its own list.
struct UnitRule {
    std::string InputSheet::*unit;
    std::string_view name;
    std::span<const char* const> choices;
    std::string_view modelUnit;  // what a text that is not listed means
};

const std::array<UnitRule, 7>& UnitRules()
{
    static const std::array<UnitRule, 7> rules = {{
        {&InputSheet::WatAreaUnit, "WatAreaUnit", kAreaUnitChoices, "km2"},
        {&InputSheet::SurfAreaUnit, "SurfAreaUnit", kAreaUnitChoices, "km2"},
        {&InputSheet::MeanDepthUnit, "MeanDepthUnit", kDepthUnitChoices, "m"},
        {&InputSheet::ObsTPUnit, "ObsTPUnit", kConcentrationUnitChoices, "ug/L"},
        {&InputSheet::ObsChlrAUnit, "ObsChlrAUnit", kConcentrationUnitChoices, "ug/L"},
        {&InputSheet::ObsSecchiUnit, "ObsSecchiUnit", kDepthUnitChoices, "m"},
        {&InputSheet::AlkalinityUnit, "AlkalinityUnit", kAlkalinityUnitChoices, "meq/L"},
    }};
    return rules;
}

bool Listed(std::string_view text, std::span<const char* const> choices)
{
    // The match is exact, so a different case or a stray space makes a text unlisted.
    return std::any_of(choices.begin(), choices.end(), [&](const char* choice) { return text == choice; });
}

// A value for a message: six significant digits are enough to see the cause.
std::string Shown(double value)
{
    std::array<char, 32> buffer;
    std::snprintf(buffer.data(), buffer.size(), "%g", value);
    return buffer.data();
}

}  // namespace

void AddSheetWarnings(const InputSheet& sheet, std::vector<std::string>& warnings)
{
    // The last entry of the list names the fallback, so its order matters to this message.
    if (!Listed(sheet.EcoRegion, kEcoRegionChoices))
        warnings.push_back("'" + ShownText(sheet.EcoRegion) + "' is not a listed ecoregion; the " +
                           kEcoRegionChoices.back() + " defaults are used");
    for (const UnitRule& rule : UnitRules()) {
        const std::string& unit = sheet.*rule.unit;
        if (!Listed(unit, rule.choices))
            warnings.push_back("'" + ShownText(unit) + "' is not a listed unit of " + std::string(rule.name) +
                               "; the number is taken in " + std::string(rule.modelUnit));
    }
    const FieldNumber streamP = ReadReal48Field(sheet.StreamPText);
    // Only a number that was read and lies strictly between 0 and 1 is suspect: 0.03 warns, 0 and
    // 1 do not.
    if (streamP.errorPosition == 0 && streamP.value > 0 && streamP.value < 1)
        warnings.push_back("StreamPText is in ug/L; " + ShownText(sheet.StreamPText) + " looks like mg/L");
}

void AddOutflowWarning(const ModelRun& run, std::vector<std::string>& warnings)
{
    // The budget's own sum: runoff from the watershed plus precipitation on
    // the lake less evaporation from it.
    const Extended outflow =
        Extended(run.WatArea) * run.Runoff + (Extended(run.Precip) - run.Evap) * Extended(run.SurfArea);
    // With 10 km2 at 0.1 m/yr of runoff, and 0.5 m of precipitation less 1.5 m of evaporation on 2
    // km2, the sum is 1 - 2 = -1 hm3/yr, which warns. Written as a negation, the test also returns
    // for a NaN.
    if (!(outflow <= 0)) return;
    std::string warning = "the outflow is at or below zero (" + Shown(static_cast<double>(outflow)) + " hm3/yr): ";
    // When evaporation is not above precipitation the lake's own term cannot pull the sum down, so
    // the cause lies with the watershed, as the other branch says.
    if (run.Evap > run.Precip) {
        warning += "evaporation (" + Shown(run.Evap) + " m/yr) is above precipitation (" + Shown(run.Precip) +
                   " m/yr) and runoff (" + Shown(run.Runoff) + " m/yr from " + Shown(run.WatArea) +
                   " km2 of watershed) does not make up for it";
    } else {
        warning += "the watershed gives no runoff (" + Shown(run.Runoff) + " m/yr from " + Shown(run.WatArea) +
                   " km2) and the lake no surplus of precipitation";
    }
    warnings.push_back(std::move(warning));
}

}  // namespace vorande
