#include "cli/lakes_columns.h"

#include <algorithm>

#include "cli/shown_text.h"

namespace vorande {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NormalisedColumnName(std::string_view name)
{
    std::string normal;
    normal.reserve(name.size());
    for (const char c : name) {
        if (IsBlank(c) || c == '_') continue;
        normal += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return normal;
}

bool IsNumberField(std::size_t field)
{
    const std::string_view name = InputSheet::FieldName(field);
    return name != "LakeName" && name.ends_with("Text");
}

Result ReadTableColumns(std::span<const std::string> cells, std::span<const std::string_view> optionNames,
                        TableColumns& table)
{
    table = TableColumns{};
    std::vector<std::string> fieldNames;
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k)
        fieldNames.push_back(NormalisedColumnName(InputSheet::FieldName(k)));
    std::vector<std::string> optionKeys;
    for (const std::string_view name : optionNames) optionKeys.push_back(NormalisedColumnName(name));
    std::vector<std::string> seen;  // normalised names of the columns so far

    for (std::size_t column = 0; column < cells.size(); ++column) {
        const std::string& name = cells[column];
        std::string key = NormalisedColumnName(name);
        TableColumn entry;
        const auto field = std::find(fieldNames.begin(), fieldNames.end(), key);
        const auto option = std::find(optionKeys.begin(), optionKeys.end(), key);
        if (key.empty()) {
            // An unnamed column (spreadsheets export empty header cells over
            // stray cells): passed through under its position.
            entry.role = ColumnRole::PassThrough;
            table.passThroughNames.push_back("column " + std::to_string(column + 1));
            key = "\x01" + std::to_string(column);
        } else if (field != fieldNames.end()) {
            entry.role = ColumnRole::Field;
            entry.index = static_cast<std::size_t>(field - fieldNames.begin());
            ++table.fieldColumns;
            if (InputSheet::FieldName(entry.index) == "EcoRegion") table.ecoRegionColumn = column;
            if (InputSheet::FieldName(entry.index) == "LakeName") table.lakeNameColumn = column;
        } else if (option != optionKeys.end()) {
            entry.role = ColumnRole::Option;
            entry.index = static_cast<std::size_t>(option - optionKeys.begin());
        } else {
            entry.role = ColumnRole::PassThrough;
            table.passThroughNames.push_back(name);
        }
        // Passed-through columns are compared as written; fields and options
        // as their names match.
        if (entry.role == ColumnRole::PassThrough && !name.empty()) key = "\x02" + name;
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return Result::Failure("column " + ShownQuoted(name) + " appears twice");
        seen.push_back(std::move(key));
        table.columns.push_back(entry);
    }
    if (table.fieldColumns == 0) return Result::Failure("no column names an input field");
    return {};
}

bool DecimalCommaCell(std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const bool point = text.find('.') != std::string::npos;
    const bool secondComma = text.find(',', comma + 1) != std::string::npos;
    // The whole digits before the comma and the digits after it.
    std::size_t start = 0;
    while (start < comma && IsBlank(text[start])) ++start;
    if (start < comma && (text[start] == '+' || text[start] == '-')) ++start;
    std::size_t after = comma + 1;
    while (after < text.size() && IsDigit(text[after])) ++after;
    const std::size_t whole = comma - start;
    const bool wholeDigits = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                                         text.begin() + static_cast<std::ptrdiff_t>(comma), IsDigit);
    // "2,450" may be two thousand four hundred and fifty; "0,450" may not.
    const bool looksGrouped =
        wholeDigits && whole >= 1 && whole <= 3 && text[start] != '0' && after - comma - 1 == 3 && after == text.size();
    if (point || secondComma || looksGrouped) return true;
    text[comma] = '.';
    return false;
}

}  // namespace vorande
