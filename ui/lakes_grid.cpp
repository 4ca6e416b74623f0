#include "ui/lakes_grid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "input/ecoregion_defaults.h"
#include "ui/lakes_table.h"

namespace vorande {
namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// A result text (with "." and ",") in the window's separators.
std::string Localised(const std::string& text, const Separators& separators, bool grouping)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '.') {
            shown += separators.decimalPoint;
        } else if (c == ',') {
            if (grouping) shown += separators.thousands;
        } else {
            shown += c;
        }
    }
    return shown;
}

// The load with at least two significant digits: whole kilograms, more
// decimals below 10 kg/yr.
std::string LoadText(double load, const Separators& separators, bool grouping)
{
    int decimals = 0;
    while (decimals < 9 && load != 0 && std::fabs(load) < std::pow(10.0, 1 - decimals)) ++decimals;
    std::string picture = grouping ? "#,##0" : "0";
    if (decimals > 0) picture += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return FormatNumber(load, picture, separators);
}

std::string NotSampledText(const std::string& fields)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 3> kShort = {
        {{"ObsTPText", "TP"}, {"ObsChlrAText", "Chl a"}, {"ObsSecchiText", "Secchi"}}};
    std::string shown;
    for (const auto& [field, name] : kShort) {
        if (fields.find(field) == std::string::npos) continue;
        if (!shown.empty()) shown += "; ";
        shown += name;
    }
    return shown;
}

// The index a box shows, read back as the whole number it is.
std::optional<int> WholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::size_t> ShownIndex(LakesColumn column)
{
    switch (column) {
        case LakesColumn::AvgTsi:
            return 0;
        case LakesColumn::TpTsi:
            return 1;
        case LakesColumn::ChlaTsi:
            return 2;
        case LakesColumn::SecchiTsi:
            return 3;
        case LakesColumn::ObsTp:
            return 4;
        case LakesColumn::PredTp:
            return 5;
        case LakesColumn::ObsChla:
            return 6;
        case LakesColumn::PredChla:
            return 7;
        case LakesColumn::ObsSecchi:
            return 8;
        case LakesColumn::PredSecchi:
            return 9;
        default:
            return std::nullopt;
    }
}

double SortNumber(const LakeRow& row, LakesColumn column)
{
    if (const std::optional<std::size_t> shown = ShownIndex(column)) return row.numbers[*shown];
    if (column == LakesColumn::AllowableLoad) return row.Number(LakeNumber::AllowableLoad);
    if (column == LakesColumn::LoadReduction) return row.Number(LakeNumber::LoadReduction);
    return kNull;
}

}  // namespace

std::vector<LakesColumn> LakesGridColumns(bool withGoal)
{
    std::vector<LakesColumn> columns;
    for (int k = 0; k <= static_cast<int>(LakesColumn::Message); ++k) {
        const auto column = static_cast<LakesColumn>(k);
        if (!withGoal && (column == LakesColumn::AllowableLoad || column == LakesColumn::LoadReduction)) continue;
        columns.push_back(column);
    }
    return columns;
}

std::string LakesColumnTitle(LakesColumn column)
{
    switch (column) {
        case LakesColumn::Lake:
            return "Lake";
        case LakesColumn::EcoRegion:
            return "Ecoregion";
        case LakesColumn::AvgTsi:
            return "Average TSI";
        case LakesColumn::TpTsi:
            return "TP TSI";
        case LakesColumn::ChlaTsi:
            return "Chl a TSI";
        case LakesColumn::SecchiTsi:
            return "Secchi TSI";
        case LakesColumn::ObsTp:
            return "Observed TP (ug/L)";
        case LakesColumn::PredTp:
            return "Predicted TP (ug/L)";
        case LakesColumn::ObsChla:
            return "Observed Chl a (ug/L)";
        case LakesColumn::PredChla:
            return "Predicted Chl a (ug/L)";
        case LakesColumn::ObsSecchi:
            return "Observed Secchi (m)";
        case LakesColumn::PredSecchi:
            return "Predicted Secchi (m)";
        case LakesColumn::AllowableLoad:
            return "Allowable load (kg/yr)";
        case LakesColumn::LoadReduction:
            return "Load reduction";
        case LakesColumn::NotSampled:
            return "Not sampled";
        case LakesColumn::Message:
            return "Message";
    }
    return "";
}

std::string LakesColumnShortTitle(LakesColumn column)
{
    switch (column) {
        case LakesColumn::AvgTsi:
            return "Avg";
        case LakesColumn::TpTsi:
            return "TP";
        case LakesColumn::ChlaTsi:
            return "Chl a";
        case LakesColumn::SecchiTsi:
            return "SD";
        case LakesColumn::ObsTp:
            return "Obs TP";
        case LakesColumn::PredTp:
            return "Pred TP";
        case LakesColumn::ObsChla:
            return "Obs Chl";
        case LakesColumn::PredChla:
            return "Pred Chl";
        case LakesColumn::ObsSecchi:
            return "Obs SD";
        case LakesColumn::PredSecchi:
            return "Pred SD";
        case LakesColumn::AllowableLoad:
            return "Allowable";
        case LakesColumn::LoadReduction:
            return "Cut";
        case LakesColumn::EcoRegion:
            return "Region";
        default:
            return LakesColumnTitle(column);
    }
}

bool LakesColumnIsNumber(LakesColumn column)
{
    return ShownIndex(column).has_value() || column == LakesColumn::AllowableLoad ||
           column == LakesColumn::LoadReduction;
}

std::string LakesCellText(const LakeRow& row, LakesColumn column, const Separators& separators, bool grouping)
{
    if (const std::optional<std::size_t> shown = ShownIndex(column))
        return Localised(row.shown[*shown], separators, grouping);
    switch (column) {
        case LakesColumn::Lake:
            return row.name;
        case LakesColumn::EcoRegion:
            return row.ecoRegion;
        case LakesColumn::AllowableLoad: {
            const double load = row.Number(LakeNumber::AllowableLoad);
            return std::isfinite(load) ? LoadText(load, separators, grouping) : "";
        }
        case LakesColumn::LoadReduction: {
            const double pct = row.Number(LakeNumber::LoadReduction);
            return std::isfinite(pct) ? FormatNumber(pct, grouping ? "#,##0.0'%" : "0.0'%", separators) : "";
        }
        case LakesColumn::NotSampled:
            return NotSampledText(row.notSampled);
        case LakesColumn::Message:
            return row.message.empty() && row.completed ? row.targetMessage : row.message;
        default:
            return "";
    }
}

TrophicClass CarlsonClass(double index)
{
    if (!std::isfinite(index)) return TrophicClass::None;
    if (index < 40) return TrophicClass::Oligotrophic;
    if (index < 50) return TrophicClass::Mesotrophic;
    if (index < 70) return TrophicClass::Eutrophic;
    return TrophicClass::Hypereutrophic;
}

std::string TrophicClassName(TrophicClass trophic)
{
    switch (trophic) {
        case TrophicClass::Oligotrophic:
            return "oligotrophic";
        case TrophicClass::Mesotrophic:
            return "mesotrophic";
        case TrophicClass::Eutrophic:
            return "eutrophic";
        case TrophicClass::Hypereutrophic:
            return "hypereutrophic";
        case TrophicClass::None:
            break;
    }
    return "";
}

Rgb TrophicClassColour(TrophicClass trophic)
{
    // Clear blue water to green to the brown-green of a lake in bloom.
    switch (trophic) {
        case TrophicClass::Oligotrophic:
            return {178, 214, 240};
        case TrophicClass::Mesotrophic:
            return {190, 228, 190};
        case TrophicClass::Eutrophic:
            return {240, 226, 150};
        case TrophicClass::Hypereutrophic:
            return {232, 170, 140};
        case TrophicClass::None:
            break;
    }
    return kWhite;
}

TrophicClass LakesCellTrophicClass(const LakeRow& row, LakesColumn column)
{
    const std::optional<std::size_t> shown = ShownIndex(column);
    if (!shown || *shown > 3) return TrophicClass::None;
    const std::optional<int> index = WholeNumber(row.shown[*shown]);
    return index ? CarlsonClass(*index) : TrophicClass::None;
}

bool ExceedsEcoRegionRange(const LakeRow& row)
{
    const std::optional<int> average = WholeNumber(row.shown[0]);
    return average && *average > EcoRegRanges(row.ecoRegion)[1];
}

bool PassesLakesFilter(const LakeRow& row, const LakesFilter& filter)
{
    if (filter.ecoRegion && row.ecoRegion != *filter.ecoRegion) return false;
    if (filter.completion == LakesCompletion::Completed && !row.completed) return false;
    if (filter.completion == LakesCompletion::NotCompleted && row.completed) return false;
    if (filter.exceedsRangeOnly && !ExceedsEcoRegionRange(row)) return false;
    return true;
}

std::vector<std::string> LakesEcoRegions(const std::vector<LakeRow>& rows)
{
    static const std::array<std::string_view, 4> kKnown = {"NLF", "CHF", "WCP", "NGP"};
    std::vector<std::string> known, others;
    for (const LakeRow& row : rows) {
        const bool isKnown = std::find(kKnown.begin(), kKnown.end(), row.ecoRegion) != kKnown.end();
        std::vector<std::string>& list = isKnown ? known : others;
        if (std::find(list.begin(), list.end(), row.ecoRegion) == list.end()) list.push_back(row.ecoRegion);
    }
    auto rank = [](const std::string& region) {
        return std::find(kKnown.begin(), kKnown.end(), region) - kKnown.begin();
    };
    std::sort(known.begin(), known.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    std::sort(others.begin(), others.end());
    known.insert(known.end(), others.begin(), others.end());
    return known;
}

std::vector<std::size_t> LakesView(const std::vector<LakeRow>& rows, const LakesFilter& filter, const LakesOrder& order)
{
    std::vector<std::size_t> view;
    view.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (PassesLakesFilter(rows[k], filter)) view.push_back(k);
    if (!order.column) return view;
    const LakesColumn column = *order.column;
    const bool descending = order.descending;
    if (LakesColumnIsNumber(column)) {
        std::stable_sort(view.begin(), view.end(), [&](std::size_t a, std::size_t b) {
            const double x = SortNumber(rows[a], column), y = SortNumber(rows[b], column);
            const bool xEmpty = std::isnan(x), yEmpty = std::isnan(y);
            if (xEmpty || yEmpty) return !xEmpty && yEmpty;
            return descending ? y < x : x < y;
        });
    } else {
        // The texts as the grid shows them.
        std::vector<std::string> keys(rows.size());
        for (const std::size_t k : view) keys[k] = LakesCellText(rows[k], column, Separators{});
        std::stable_sort(view.begin(), view.end(), [&](std::size_t a, std::size_t b) {
            const std::string& x = keys[a];
            const std::string& y = keys[b];
            if (x.empty() || y.empty()) return !x.empty() && y.empty();
            return descending ? y < x : x < y;
        });
    }
    return view;
}

std::string LakesCopyText(const std::vector<LakeRow>& rows, const std::vector<std::size_t>& selected,
                          const std::vector<LakesColumn>& columns, const Separators& separators)
{
    auto cell = [](std::string text) {
        for (char& c : text)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        return text;
    };
    std::string text;
    for (std::size_t k = 0; k < columns.size(); ++k) text += (k > 0 ? "\t" : "") + LakesColumnTitle(columns[k]);
    text += "\r\n";
    for (const std::size_t index : selected) {
        if (index >= rows.size()) continue;
        for (std::size_t k = 0; k < columns.size(); ++k)
            text += (k > 0 ? "\t" : "") + cell(LakesCellText(rows[index], columns[k], separators, false));
        text += "\r\n";
    }
    return text;
}

}  // namespace vorande
