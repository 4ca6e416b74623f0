#include "table/table_cells.h"

#include <algorithm>
#include <array>

#include "input/input_sheet.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at the start of the text: a sign, digits and marks.
std::size_t NumberPrefix(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    bool digit = false;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == '.' || text[i] == ',')) digit |= IsDigit(text[i++]);
    return digit && i > start ? i : 0;
}

std::string Quoted(std::string_view text) { return "'" + ShownText(text) + "'"; }

}  // namespace

std::string_view TrimmedCell(std::string_view cell)
{
    for (;;) {
        if (!cell.empty() && IsBlank(cell.front())) {
            cell.remove_prefix(1);
        } else if (cell.starts_with(kNoBreakSpace)) {
            cell.remove_prefix(kNoBreakSpace.size());
        } else if (!cell.empty() && IsBlank(cell.back())) {
            cell.remove_suffix(1);
        } else if (cell.ends_with(kNoBreakSpace)) {
            cell.remove_suffix(kNoBreakSpace.size());
        } else {
            return cell;
        }
    }
}

bool IsMissingValue(std::string_view trimmed)
{
    static constexpr std::array<std::string_view, 10> kMissing = {"",   "na",   "n/a",  "#n/a", "-",
                                                                  "nd", "n.d.", "null", "nan",  "--"};
    // A number is never a mark of a missing value: most cells stop here.
    if (trimmed.size() > 5 || (!trimmed.empty() && trimmed[0] >= '0' && trimmed[0] <= '9')) return false;
    auto same = [&](std::string_view mark) {
        return mark.size() == trimmed.size() &&
               std::equal(mark.begin(), mark.end(), trimmed.begin(), [](char a, char b) {
                   return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
               });
    };
    return std::any_of(kMissing.begin(), kMissing.end(), same);
}

EmptyCellUse UseOfEmptyCell(std::size_t field)
{
    // The calibration dialog's fifteen texts, from StreamPText to S2Text.
    return field >= IndexOf(SheetField::StreamPText) && field < InputSheet::kFieldCount ? EmptyCellUse::RegionDefault
                                                                                        : EmptyCellUse::EmptyText;
}

NumberCell ReadNumberCell(std::string_view cell, const NumberConvention& convention)
{
    NumberCell result;
    const std::string_view trimmed = TrimmedCell(cell);
    if (IsMissingValue(trimmed)) return result;
    const ConventionReading reading = ReadWithConvention(trimmed, convention);
    if (!reading.notNumber && reading.problem.empty()) {
        result.kind = NumberCell::Kind::Number;
        result.text = reading.number;
        return result;
    }
    result.kind = NumberCell::Kind::Refused;
    if (!reading.problem.empty()) {
        result.problem = reading.problem;
        return result;
    }
    const std::size_t number = NumberPrefix(trimmed);
    if (!trimmed.empty() && (trimmed[0] == '<' || trimmed[0] == '>' || trimmed.starts_with("\xE2\x89\xA4")) &&
        NumberPrefix(TrimmedCell(trimmed.substr(trimmed[0] == '<' || trimmed[0] == '>' ? 1 : 3))) > 0) {
        result.problem = Quoted(trimmed) +
                         " is a censored value (beyond a limit of detection): a measured number "
                         "is expected, or an empty cell";
    } else if (number > 0 && number < trimmed.size()) {
        result.problem = Quoted(trimmed) +
                         " holds more than a number: the number alone is expected, its unit in "
                         "the column's header or in a unit column";
    } else {
        result.problem = Quoted(trimmed) + " is not a number";
    }
    return result;
}

}  // namespace vorande
