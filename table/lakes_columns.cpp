#include "table/lakes_columns.h"

#include <algorithm>
#include <unordered_set>

#include "io/text_decoding.h"
#include "table/header_names.h"
#include "table/shown_text.h"
#include "table/table_cells.h"
#include "table/table_encoding.h"

namespace vorande {
namespace {

std::string FieldText(std::size_t field) { return std::string(InputSheet::FieldName(field)); }

// The example of a header unit for a notice: "Watershed Area (km2)".
std::string HeaderExample(std::size_t field)
{
    const std::vector<std::string_view> names = CommonHeaderNames(field);
    const std::string name = names.empty() ? FieldText(field) : std::string(names[0]);
    const std::string_view unit = UnitFieldOf(field) == InputSheet::kFieldCount ? "ug/L" : "km2";
    std::string_view shown = unit;
    switch (static_cast<SheetField>(field)) {
        case SheetField::MeanDepthText:
        case SheetField::ObsSecchiText:
            shown = "ft";
            break;
        case SheetField::ObsTPText:
        case SheetField::ObsChlrAText:
            shown = "mg/m3";
            break;
        case SheetField::AlkalinityText:
            shown = "meq/L";
            break;
        case SheetField::PrecipText:
        case SheetField::EvapText:
        case SheetField::RunoffText:
            shown = "m/yr";
            break;
        case SheetField::AtmosLoadText:
            shown = "kg/km2/yr";
            break;
        default:
            break;
    }
    return "\"" + name + " (" + std::string(shown) + ")\"";
}

bool HasUnitColumn(const TableColumns& table, std::size_t field)
{
    const std::size_t unitField = UnitFieldOf(field);
    return unitField != InputSheet::kFieldCount && table.fieldColumn[unitField] != TableColumns::kNone;
}

// The notices of the columns as they stand: those passed through, the unit
// row, and the fields whose unit the table names nowhere, which are marked.
void ComposeNotices(TableColumns& table)
{
    table.notices.clear();
    table.initialUnit.fill(false);
    table.initialUnitWords.fill(std::string());
    if (!table.passedThrough.empty())
        table.notices.push_back("passed through, not read as input: " + table.passedThrough);
    if (!table.unitRowNotice.empty()) table.notices.push_back(table.unitRowNotice);
    std::vector<std::string> initialUnits;
    for (std::size_t field = 0; field < InputSheet::kFieldCount; ++field) {
        const std::size_t column = table.fieldColumn[field];
        if (column == TableColumns::kNone || !FieldHasUnit(field)) continue;
        if (table.columns[column].headerUnit || HasUnitColumn(table, field)) continue;
        table.initialUnit[field] = true;
        table.initialUnitWords[field] = FieldLabel(table, field) + " in " + InitialUnitOf(field);
        initialUnits.push_back(FieldText(field) + " in " + InitialUnitOf(field));
        if (initialUnits.size() == 1) initialUnits.back() += " (" + HeaderExample(field) + ")";
    }
    if (!initialUnits.empty()) {
        std::string notice = "no header or unit column names the unit, so the window's initial unit is taken: ";
        for (std::size_t k = 0; k < initialUnits.size(); ++k) notice += (k > 0 ? ", " : "") + initialUnits[k];
        notice += "; name a unit in the header, as in the first, or in a unit column";
        table.notices.push_back(std::move(notice));
    }
}

}  // namespace

bool IsNumberField(std::size_t field)
{
    static const auto numbers = [] {
        std::array<bool, InputSheet::kFieldCount> isNumber{};
        for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k) {
            const std::string_view name = InputSheet::FieldName(k);
            isNumber[k] = k != IndexOf(SheetField::LakeName) && name.ends_with("Text");
        }
        return isNumber;
    }();
    return field < InputSheet::kFieldCount && numbers[field];
}

std::size_t ChosenField(std::string_view name)
{
    const std::string folded = FoldedHeaderName(name);
    for (std::size_t field = 0; field < InputSheet::kFieldCount; ++field)
        if (FoldedHeaderName(InputSheet::FieldName(field)) == folded) return field;
    return InputSheet::kFieldCount;
}

namespace {

// What the header cells say as the columns are read, phase by phase.
struct HeaderReading {
    const std::vector<std::string>& names;
    std::span<const std::size_t> sourceColumns;
    std::vector<std::size_t> chosen;  // the field chosen by hand for each column, or kFieldCount
    std::vector<std::string> optionKeys;
    std::vector<HeaderMatch> matches;  // what each header names on its own
    std::vector<std::size_t> options;  // the option each column names, or kNone

    bool IsSource(std::size_t column) const
    {
        return std::find(sourceColumns.begin(), sourceColumns.end(), column) != sourceColumns.end();
    }
};

// Columns chosen by hand, by their header as written (blanks around it
// aside), else as names are compared.
Result ChooseColumns(std::span<const ColumnChoice> choices, HeaderReading& reading)
{
    const std::vector<std::string>& names = reading.names;
    reading.chosen.assign(names.size(), InputSheet::kFieldCount);
    for (const ColumnChoice& choice : choices) {
        auto column = std::find(names.begin(), names.end(), choice.header);
        if (column == names.end())
            column = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
                return FoldedHeaderName(name) == FoldedHeaderName(choice.header);
            });
        if (column == names.end())
            return Result::Failure("--column " + FieldText(choice.field) + "=" + ShownQuoted(choice.header) +
                                   ": the table has no such column");
        reading.chosen[static_cast<std::size_t>(column - names.begin())] = choice.field;
    }
    return {};
}

// What each header names on its own: a field chosen for it, an option, or
// what its name matches.
void MatchHeaders(HeaderReading& reading)
{
    const std::vector<std::string>& names = reading.names;
    reading.matches.assign(names.size(), HeaderMatch{});
    reading.options.assign(names.size(), TableColumns::kNone);
    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string& name = names[column];
        HeaderMatch& match = reading.matches[column];
        match.field = InputSheet::kFieldCount;
        if (reading.IsSource(column)) continue;
        const std::string folded = FoldedHeaderName(name);
        const auto option = std::find(reading.optionKeys.begin(), reading.optionKeys.end(), folded);
        if (reading.chosen[column] != InputSheet::kFieldCount) {
            match.field = reading.chosen[column];
            match.ownName = true;
            std::string_view bare;
            std::string_view unit;
            if (FieldHasUnit(match.field) && SplitHeaderUnit(name, bare, unit)) match.unit = unit;
        } else if (!folded.empty() && option != reading.optionKeys.end()) {
            reading.options[column] = static_cast<std::size_t>(option - reading.optionKeys.begin());
        } else {
            match = MatchHeader(name);
        }
    }
}

// Which column reads each field: the one chosen by hand, else the one under
// the sheet's own name, else the only one; between equals nothing is
// guessed.
Result PickFieldColumns(const HeaderReading& reading, TableColumns& table)
{
    const std::vector<std::string>& names = reading.names;
    for (std::size_t field = 0; field < InputSheet::kFieldCount; ++field) {
        std::vector<std::size_t> candidates;
        for (std::size_t column = 0; column < names.size(); ++column)
            if (reading.matches[column].field == field) candidates.push_back(column);
        if (candidates.empty()) continue;
        auto pick = [&](auto&& wanted) {
            std::vector<std::size_t> picked;
            for (const std::size_t column : candidates)
                if (wanted(column)) picked.push_back(column);
            return picked;
        };
        std::vector<std::size_t> best = pick([&](std::size_t column) { return reading.chosen[column] == field; });
        if (best.empty()) best = pick([&](std::size_t column) { return reading.matches[column].ownName; });
        if (best.empty()) best = candidates;
        if (best.size() > 1) {
            const std::string& first = names[best[0]];
            const std::string& second = names[best[1]];
            if (FoldedHeaderName(first) == FoldedHeaderName(second))
                return Result::Failure("column " + ShownQuoted(second) + " appears twice");
            return Result::Failure("columns " + ShownQuoted(first) + " and " + ShownQuoted(second) + " both name " +
                                   FieldText(field) + ": give --column " + FieldText(field) +
                                   "=HEADER for the one to read");
        }
        table.fieldColumn[field] = best[0];
    }
    return {};
}

// The note on a column passed through: the field read from another column,
// the fields it could be, or the field it may have meant.
std::string PassedNote(const HeaderMatch& match, const std::string& name, const TableColumns& table)
{
    std::string note;
    if (match.field != InputSheet::kFieldCount)
        note = " (" + FieldText(match.field) + " is read from " +
               ShownQuoted(table.names[table.fieldColumn[match.field]]) + ")";
    if (!match.ambiguity.empty())
        note = " (it could be " + match.ambiguity + ": give --column FIELD=" + ShownQuoted(name) + ")";
    if (!match.suggestion.empty()) note = " (did you mean " + match.suggestion + "?)";
    return note;
}

// The role of each column: a load source, an option, a field, or the
// table's own, passed through; an option or passed-through header that
// appears twice fails.
Result AssignRoles(const HeaderReading& reading, TableColumns& table)
{
    const std::vector<std::string>& names = reading.names;
    std::vector<std::string> passedNotes;
    // The headers passed through so far, to find one that appears twice in
    // one look whatever the number of columns.
    std::unordered_set<std::string> passedHeaders;
    std::vector<std::size_t> optionColumn(reading.optionKeys.size(), TableColumns::kNone);
    table.columns.resize(names.size());
    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string& name = names[column];
        const HeaderMatch& match = reading.matches[column];
        TableColumn& entry = table.columns[column];
        if (reading.IsSource(column)) {
            entry.role = ColumnRole::Source;
            continue;
        }
        if (const std::size_t option = reading.options[column]; option != TableColumns::kNone) {
            if (optionColumn[option] != TableColumns::kNone)
                return Result::Failure("column " + ShownQuoted(name) + " appears twice");
            optionColumn[option] = column;
            entry.role = ColumnRole::Option;
            entry.index = option;
            continue;
        }
        const std::size_t field = match.field;
        if (field != InputSheet::kFieldCount && table.fieldColumn[field] == column) {
            entry.role = ColumnRole::Field;
            entry.index = field;
            if (!match.unit.empty()) {
                entry.headerUnit = true;
                entry.unit = UnitForField(field, match.unit);
            }
            ++table.fieldColumns;
            if (field == IndexOf(SheetField::EcoRegion)) table.ecoRegionColumn = column;
            if (field == IndexOf(SheetField::LakeName)) table.lakeNameColumn = column;
            continue;
        }
        // The table's own column, compared as written.
        if (!name.empty() && passedHeaders.contains(name))
            return Result::Failure("column " + ShownQuoted(name) + " appears twice");
        table.passThroughNames.push_back(name.empty() ? "column " + std::to_string(column + 1) : name);
        passedHeaders.insert(table.passThroughNames.back());
        passedNotes.push_back(ShownQuoted(table.passThroughNames.back()) + PassedNote(match, name, table));
    }
    if (table.fieldColumns == 0) return Result::Failure("no column names an input field");
    for (std::size_t k = 0; k < passedNotes.size(); ++k) table.passedThrough += (k > 0 ? ", " : "") + passedNotes[k];
    return {};
}

// A unit in the header and a unit column for the same numbers fail.
Result CheckUnitGivenOnce(const TableColumns& table)
{
    for (std::size_t field = 0; field < InputSheet::kFieldCount; ++field) {
        const std::size_t column = table.fieldColumn[field];
        if (column == TableColumns::kNone || !table.columns[column].headerUnit || !HasUnitColumn(table, field))
            continue;
        return Result::Failure("column " + ShownQuoted(table.names[column]) + " gives the unit of " + FieldText(field) +
                               " and column " + ShownQuoted(table.names[table.fieldColumn[UnitFieldOf(field)]]) +
                               " gives it too: keep one");
    }
    return {};
}

}  // namespace

Expected<TableColumns> ReadTableColumns(std::span<const std::string> cells,
                                        std::span<const std::string_view> optionNames,
                                        std::span<const ColumnChoice> choices,
                                        std::span<const std::size_t> sourceColumns)
{
    TableColumns table;
    for (const std::string& cell : cells) table.names.push_back(DecodeText(cell));
    HeaderReading reading{table.names, sourceColumns, {}, {}, {}, {}};
    if (Result chosen = ChooseColumns(choices, reading); !chosen) return chosen;
    for (const std::string_view name : optionNames) reading.optionKeys.push_back(FoldedHeaderName(name));
    MatchHeaders(reading);
    if (Result picked = PickFieldColumns(reading, table); !picked) return picked;
    if (Result roles = AssignRoles(reading, table); !roles) return roles;
    if (Result units = CheckUnitGivenOnce(table); !units) return units;
    ComposeNotices(table);
    return table;
}

Result CheckRequiredColumns(const TableColumns& table)
{
    std::vector<std::string> missing;
    for (const SheetField field : {SheetField::WatAreaText, SheetField::SurfAreaText, SheetField::MeanDepthText})
        if (table.fieldColumn[IndexOf(field)] == TableColumns::kNone)
            missing.emplace_back(InputSheet::FieldName(field));
    if (missing.empty()) return {};
    std::string fields;
    for (std::size_t k = 0; k < missing.size(); ++k)
        fields += (k == 0 ? "" : k + 1 == missing.size() ? " and " : ", ") + missing[k];
    return Result::Failure("no column gives " + fields + ", which every lake needs" +
                           (table.passedThrough.empty() ? "; no column is passed through"
                                                        : "; the columns passed through are " + table.passedThrough) +
                           ": name the column that holds " + (missing.size() == 1 ? "it" : "each") +
                           " with --column FIELD=HEADER (" + "--column " + missing[0] + "=HEADER)");
}

Expected<bool> ReadUnitRow(std::span<const std::string> cells, std::size_t line, TableColumns& table)
{
    if (cells.size() != table.columns.size()) return false;
    // Each cell as the row would read it: decoded, blanks around it aside.
    std::vector<std::string> decoded(cells.begin(), cells.end());
    DecodeTableCells(decoded);
    bool anyUnit = false;
    for (std::size_t column = 0; column < decoded.size(); ++column) {
        const std::string_view cell = TrimmedCell(decoded[column]);
        if (IsMissingValue(cell)) continue;
        const TableColumn& role = table.columns[column];
        if (role.role == ColumnRole::Field && IsNumberField(role.index) && FieldHasUnit(role.index)) {
            if (!IsUnitSpelling(UnbracketedUnit(cell))) return false;
            anyUnit = true;
        } else if (role.role == ColumnRole::PassThrough || role.role == ColumnRole::Source) {
            // The table's own column may name a unit the program does not
            // know ("uS/cm"); a number there makes the row a lake's.
            if (ReadNumberCell(cell, ConventionOfOption(NumberMark::Point)).kind == NumberCell::Kind::Number ||
                ReadNumberCell(cell, ConventionOfOption(NumberMark::Comma)).kind == NumberCell::Kind::Number)
                return false;
        } else {
            return false;
        }
    }
    if (!anyUnit) return false;

    std::string read;
    for (std::size_t column = 0; column < decoded.size(); ++column) {
        const std::string_view cell = TrimmedCell(decoded[column]);
        TableColumn& role = table.columns[column];
        if (IsMissingValue(cell) || role.role != ColumnRole::Field) continue;
        const std::size_t field = role.index;
        const std::string_view text = UnbracketedUnit(cell);
        const FieldUnit unit = UnitForField(field, text);
        const std::string where = "the unit row (line " + std::to_string(line) + ") names '" + ShownText(cell) + "'" +
                                  " under column " + ShownQuoted(table.names[column]);
        if (role.headerUnit) {
            const bool same = unit.problem.empty() && role.unit.problem.empty() &&
                              unit.selectorEntry == role.unit.selectorEntry && unit.factor == role.unit.factor;
            if (!same) return Result::Failure(where + ", whose header names another unit: keep one");
            continue;
        }
        if (HasUnitColumn(table, field))
            return Result::Failure(where + ", and column " +
                                   ShownQuoted(table.names[table.fieldColumn[UnitFieldOf(field)]]) +
                                   " gives the unit of " + FieldText(field) + " too: keep one");
        role.headerUnit = true;
        role.unit = unit;
        role.unitRowLine = line;
        role.unitRowText = text;
        read += (read.empty() ? "" : ", ") + ShownText(table.names[column]) + " '" + ShownText(text) + "'";
    }
    table.unitRowNotice = "line " + std::to_string(line) + " is read as the units of the columns above it, not as " +
                          "a lake" + (read.empty() ? "" : ": " + read);
    ComposeNotices(table);
    return true;
}

std::string FieldLabel(const TableColumns& table, std::size_t field)
{
    const std::string name = FieldText(field);
    const std::size_t column = field < InputSheet::kFieldCount ? table.fieldColumn[field] : TableColumns::kNone;
    if (column == TableColumns::kNone || column >= table.names.size() || table.names[column] == name) return name;
    return ShownText(table.names[column]) + " (" + name + ")";
}

std::string InitialUnitOf(std::size_t field)
{
    const std::size_t unitField = UnitFieldOf(field);
    if (unitField != InputSheet::kFieldCount) return InputSheet().Field(unitField);
    return field == IndexOf(SheetField::StreamPText)     ? "ug/L"
           : field == IndexOf(SheetField::AtmosLoadText) ? "kg/km2/yr"
                                                         : "m/yr";
}

}  // namespace vorande
