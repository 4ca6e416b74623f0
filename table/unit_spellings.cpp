#include "table/unit_spellings.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "input/input_sheet.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

// One spelling and what it names: a selector's entry, or for the fields
// without a selector a factor to the model unit.
struct Spelling {
    std::string_view text;   // as shown in messages
    std::string_view entry;  // the selector's entry, or the model unit
    double factor = 1;
};

// Areas of the watershed and the lake.
constexpr std::array<Spelling, 14> kAreaSpellings = {{
    {"ha", "HA"},
    {"hectare", "HA"},
    {"hectares", "HA"},
    {"ac", "Acres"},
    {"acre", "Acres"},
    {"acres", "Acres"},
    {"km2", "km2"},
    {"km²", "km2"},
    {"sq km", "km2"},
    {"square km", "km2"},
    {"mi2", "mi2"},
    {"mi²", "mi2"},
    {"sq mi", "mi2"},
    {"square mi", "mi2"},
}};
// Mean depth and Secchi depth.
constexpr std::array<Spelling, 8> kDepthSpellings = {{
    {"m", "m"},
    {"metre", "m"},
    {"metres", "m"},
    {"meter", "m"},
    {"meters", "m"},
    {"ft", "ft"},
    {"feet", "ft"},
    {"foot", "ft"},
}};
// Total phosphorus and chlorophyll a in the lake.
constexpr std::array<Spelling, 9> kConcentrationSpellings = {{
    {"ug/L", "ug/L"},
    {"µg/L", "ug/L"},
    {"μg/L", "ug/L"},
    {"ppb", "ug/L"},
    {"mg/m3", "ug/L"},
    {"mg/m³", "ug/L"},
    {"mg/L", "mg/L"},
    {"ppm", "mg/L"},
    {"g/m3", "mg/L"},
}};
// Alkalinity: as CaCO3 in mg/L, or in milliequivalents.
constexpr std::array<Spelling, 6> kAlkalinitySpellings = {{
    {"mg/L", "mg/L"},
    {"ppm", "mg/L"},
    {"mg/L CaCO3", "mg/L"},
    {"mg/L as CaCO3", "mg/L"},
    {"mg CaCO3/L", "mg/L"},
    {"meq/L", "meq/L"},
}};
// Stream P has no selector: it is in ug/L, or converted from mg/L.
constexpr std::array<Spelling, 7> kStreamPSpellings = {{
    {"ug/L", "ug/L"},
    {"µg/L", "ug/L"},
    {"μg/L", "ug/L"},
    {"ppb", "ug/L"},
    {"mg/m3", "ug/L"},
    {"mg/L", "ug/L", 1000},
    {"g/m3", "ug/L", 1000},
}};
// Precipitation, evaporation and runoff, in metres a year.
constexpr std::array<Spelling, 5> kWaterSpellings = {{
    {"m", "m/yr"},
    {"m/yr", "m/yr"},
    {"m/y", "m/yr"},
    {"m/year", "m/yr"},
    {"m/a", "m/yr"},
}};
// The atmospheric load on the lake's surface.
constexpr std::array<Spelling, 4> kAtmosSpellings = {{
    {"kg/km2/yr", "kg/km2/yr"},
    {"kg/km²/yr", "kg/km2/yr"},
    {"kg/km2/y", "kg/km2/yr"},
    {"kg/km2/year", "kg/km2/yr"},
}};

struct FieldRule {
    SheetField field;
    std::string_view what;  // for messages: "area", "depth", ...
    std::span<const Spelling> spellings;
    bool selector;
};

const std::array<FieldRule, 12> kRules = {{
    {SheetField::WatAreaText, "area", kAreaSpellings, true},
    {SheetField::SurfAreaText, "area", kAreaSpellings, true},
    {SheetField::MeanDepthText, "depth", kDepthSpellings, true},
    {SheetField::ObsTPText, "concentration", kConcentrationSpellings, true},
    {SheetField::ObsChlrAText, "concentration", kConcentrationSpellings, true},
    {SheetField::ObsSecchiText, "depth", kDepthSpellings, true},
    {SheetField::AlkalinityText, "alkalinity", kAlkalinitySpellings, true},
    {SheetField::StreamPText, "stream phosphorus (ug/L)", kStreamPSpellings, false},
    {SheetField::PrecipText, "precipitation (m/yr)", kWaterSpellings, false},
    {SheetField::EvapText, "evaporation (m/yr)", kWaterSpellings, false},
    {SheetField::RunoffText, "runoff (m/yr)", kWaterSpellings, false},
    {SheetField::AtmosLoadText, "atmospheric load (kg/km2/yr)", kAtmosSpellings, false},
}};

const FieldRule* RuleOf(std::size_t field)
{
    // The rule of each field of the sheet, looked up once.
    static const auto rules = [] {
        std::array<const FieldRule*, InputSheet::kFieldCount> byField{};
        for (const FieldRule& rule : kRules) byField[IndexOf(rule.field)] = &rule;
        return byField;
    }();
    return field < InputSheet::kFieldCount ? rules[field] : nullptr;
}

std::string Accepted(std::span<const Spelling> spellings)
{
    std::string list;
    for (const Spelling& spelling : spellings) {
        if (!list.empty()) list += ", ";
        list += spelling.text;
    }
    return list;
}

}  // namespace

std::string FoldedUnit(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c == ' ' || c == '\t') continue;
        if (rest.starts_with("\xC2\xA0")) {  // a no-break space
            ++i;
        } else if (rest.starts_with("\xC2\xB2")) {  // ²
            folded += '2';
            ++i;
        } else if (rest.starts_with("\xC2\xB3")) {  // ³
            folded += '3';
            ++i;
        } else if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) {  // micro sign, Greek mu
            folded += 'u';
            ++i;
        } else {
            folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return folded;
}

std::size_t UnitFieldOf(std::size_t field)
{
    const FieldRule* rule = RuleOf(field);
    return rule != nullptr && rule->selector ? field + 1 : InputSheet::kFieldCount;
}

bool FieldHasUnit(std::size_t field) { return RuleOf(field) != nullptr; }

FieldUnit UnitForField(std::size_t field, std::string_view text)
{
    FieldUnit unit;
    const FieldRule* rule = RuleOf(field);
    if (rule == nullptr) {
        unit.problem = std::string(InputSheet::FieldName(field)) + " takes no unit, not '" + ShownText(text) + "'";
        return unit;
    }
    // The spellings folded once; the selector's own entries ("HA", "Acres")
    // are spellings too.
    struct Folded {
        std::string spelling;
        std::string entry;
    };
    static const auto folded = [] {
        std::vector<std::vector<Folded>> rules;
        for (const FieldRule& r : kRules) {
            std::vector<Folded> spellings;
            for (const Spelling& spelling : r.spellings)
                spellings.push_back({FoldedUnit(spelling.text), FoldedUnit(spelling.entry)});
            rules.push_back(std::move(spellings));
        }
        return rules;
    }();
    const std::vector<Folded>& spellings = folded[static_cast<std::size_t>(rule - kRules.data())];
    auto found = [&](std::size_t k) {
        const Spelling& match = rule->spellings[k];
        if (rule->selector) {
            unit.selectorEntry = match.entry;
        } else {
            unit.factor = match.factor;
        }
        return unit;
    };
    // Most cells hold the selector's entry itself.
    for (std::size_t k = 0; k < rule->spellings.size(); ++k)
        if (rule->selector && rule->spellings[k].entry == text) return found(k);
    const std::string key = FoldedUnit(text);
    for (std::size_t k = 0; k < spellings.size(); ++k)
        if (spellings[k].spelling == key || (rule->selector && spellings[k].entry == key)) return found(k);
    const std::string name(InputSheet::FieldName(field));
    if (field == IndexOf(SheetField::StreamPText) && key == "ppm") {
        // The calibration dialog long labelled its ug/L "ppm", and sheets
        // copy the label: ppm here may be either unit.
        unit.problem =
            "Stream P is wanted in ug/L: 'ppm' may be mg/L or the ug/L that the calibration dialog once "
            "labelled ppm; convert the column to one of " +
            Accepted(rule->spellings) + " and name it so";
        return unit;
    }
    unit.problem = "'" + ShownText(text) + "' is not a unit of " + std::string(rule->what) + " for " + name +
                   "; the units understood are " + Accepted(rule->spellings);
    return unit;
}

std::string AcceptedUnits(std::size_t field)
{
    const FieldRule* rule = RuleOf(field);
    return rule == nullptr ? "" : Accepted(rule->spellings);
}

bool IsUnitSpelling(std::string_view text)
{
    // Every field's spellings, folded once.
    static const std::vector<std::string> spellings = [] {
        std::vector<std::string> all;
        for (const FieldRule& rule : kRules)
            for (const Spelling& spelling : rule.spellings) all.push_back(FoldedUnit(spelling.text));
        return all;
    }();
    const std::string folded = FoldedUnit(text);
    return !folded.empty() && std::find(spellings.begin(), spellings.end(), folded) != spellings.end();
}

std::string_view UnbracketedUnit(std::string_view text)
{
    auto trim = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        return t;
    };
    text = trim(text);
    if (text.size() >= 2 &&
        ((text.front() == '(' && text.back() == ')') || (text.front() == '[' && text.back() == ']')))
        return trim(text.substr(1, text.size() - 2));
    return text;
}

}  // namespace vorande
