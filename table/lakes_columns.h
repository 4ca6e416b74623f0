// The columns of a lakes table: which input field each names, which a
// per-row option, and which are the table's own (a lake's ID, its county, the
// sample year) to be passed through into the output untouched.
//
// A column names a field under the sheet's own name or a name people use for
// it (header_names.h), compared without regard to case, blanks, punctuation
// and underscores ("lake name", "LAKE_NAME", "Lake Name" and " LakeName" all
// name LakeName); a unit in the header ("Watershed Area (km2)") is the unit
// of the column's numbers. `--column FIELD=HEADER` names a column by hand.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_sheet.h"
#include "io/expected.h"
#include "io/result.h"
#include "table/unit_spellings.h"

namespace vorande {

// A load-source column (see table/source_columns.h) is neither read into the
// sheet nor passed through.
enum class ColumnRole { Field, Option, PassThrough, Source };

struct TableColumn {
    ColumnRole role = ColumnRole::PassThrough;
    std::size_t index = 0;  // the field (InputSheet order) or the option (in the option names given)
    // A field's unit named for the column itself, in its header or in the
    // unit row under it: what it names, or why it cannot be used (problem),
    // in which case the field fails in every row that has a number for it.
    bool headerUnit = false;
    FieldUnit unit;
    // The line of the unit row the unit was read from, and the unit as the
    // row writes it; 0 for a unit written in the header.
    std::size_t unitRowLine = 0;
    std::string unitRowText;
};

// A column named for a field by hand: --column FIELD=HEADER.
struct ColumnChoice {
    std::size_t field = InputSheet::kFieldCount;
    std::string header;
};

struct TableColumns {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<TableColumn> columns;  // one per header cell, in the table's order
    std::vector<std::string> names;    // the header cells, decoded as the cells are
    std::vector<std::string> passThroughNames;
    std::size_t ecoRegionColumn = kNone;
    std::size_t lakeNameColumn = kNone;
    std::size_t fieldColumns = 0;
    std::array<std::size_t, InputSheet::kFieldCount> fieldColumn = Unset();  // the column of each field
    // What the reading noticed, for standard error: columns passed through
    // (with a "did you mean"), names that could mean two fields, the unit
    // row, fields read in the window's initial unit.
    std::vector<std::string> notices;
    // The columns passed through as the notice lists them, each with its
    // note; "" when there are none.
    std::string passedThrough;
    // The unit row's notice; "" without one.
    std::string unitRowNotice;
    // The fields of a column whose unit the table names nowhere (not in its
    // header, not in a unit row, not in a unit column): their numbers are
    // read in the window's initial unit.
    std::array<bool, InputSheet::kFieldCount> initialUnit{};
    // For each of them, as a row's warning names it: "Chl a (ObsChlrAText) in ug/L".
    std::array<std::string, InputSheet::kFieldCount> initialUnitWords;

private:
    static std::array<std::size_t, InputSheet::kFieldCount> Unset()
    {
        std::array<std::size_t, InputSheet::kFieldCount> columns{};
        columns.fill(kNone);
        return columns;
    }
};

// The field a --column option names (its sheet name, without regard to case),
// or InputSheet::kFieldCount.
std::size_t ChosenField(std::string_view name);

// The columns the header cells give. optionNames are the names of per-row
// option columns (matched as field names are); choices name columns by hand.
// Fails with the problem: two columns naming the same field or option, a
// header unit beside a unit column, a chosen header the table lacks, or no
// column naming a field. An empty header cell is passed through as
// "column N" (N counting from 1). The columns sourceColumns lists (see
// table/source_columns.h) are neither fields nor passed through.
Expected<TableColumns> ReadTableColumns(std::span<const std::string> cells,
                                        std::span<const std::string_view> optionNames,
                                        std::span<const ColumnChoice> choices,
                                        std::span<const std::size_t> sourceColumns = {});

// The fields every lake needs a column for: the watershed area, the surface
// area and the mean depth (an observation may be missing, a calibration
// value takes its ecoregion's default). A table without a column for one of
// them is refused whole, naming them and the columns passed through, rather
// than each of its rows failing alike.
[[nodiscard]] Result CheckRequiredColumns(const TableColumns& table);

// Reads the record right under the header into table as a unit row, when it
// is one, and says whether it was:
// every cell of a number field with a unit holds a unit spelling (bare, or
// in parentheses or brackets: "km2", "(ft)", "[ug/L]") or nothing, at least
// one does, the cells of the other fields and options are empty, and a
// column passed through holds no number. Its units are then the columns'
// units, as units in their headers would be (a spelling that is no unit of
// its field fails that field in every row with a number for it). Fails where
// a column's header names another unit, or a unit column gives the field's
// unit too.
Expected<bool> ReadUnitRow(std::span<const std::string> cells, std::size_t line, TableColumns& table);

// The field as messages name it: by its column's header as the table writes
// it, and the sheet name in parentheses ("Watershed Area (km2) (WatAreaText)");
// by the sheet name alone where that is the header, or the field has no
// column.
std::string FieldLabel(const TableColumns& table, std::size_t field);

// The unit a field's number is in where the table names none: the window's
// initial unit, or the model unit of a calibration value.
std::string InitialUnitOf(std::size_t field);

// The fields of the sheet that hold numbers (their names end in "Text").
bool IsNumberField(std::size_t field);

}  // namespace vorande
