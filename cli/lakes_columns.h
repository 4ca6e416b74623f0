// The columns of a lakes table: which input field each names, which a
// per-row option, and which are the table's own (a lake's ID, its county, the
// sample year) to be passed through into the output untouched.
//
// Column names match field names the way people write them in a sheet:
// without regard to case, to blanks around the name, or to spaces and
// underscores inside it ("lake name", "LAKE_NAME" and " LakeName" all name
// LakeName).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_sheet.h"
#include "io/result.h"

namespace vorande {

// The name with the blanks, spaces and underscores dropped and the letters
// in lower case, as column names are compared.
std::string NormalisedColumnName(std::string_view name);

enum class ColumnRole { Field, Option, PassThrough };

struct TableColumn {
    ColumnRole role = ColumnRole::PassThrough;
    std::size_t index = 0;  // the field (InputSheet order) or the option (in the option names given)
};

struct TableColumns {
    std::vector<TableColumn> columns;  // one per header cell, in the table's order
    std::vector<std::string> passThroughNames;
    std::size_t ecoRegionColumn = kNone;
    std::size_t lakeNameColumn = kNone;
    std::size_t fieldColumns = 0;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

// Reads the header cells into columns. optionNames are the names of per-row
// option columns (matched as field names are). Fails with the problem: two
// columns naming the same field or option, or no column naming a field.
// An empty header cell is passed through as "column N" (N counting from 1).
[[nodiscard]] Result ReadTableColumns(std::span<const std::string> cells, std::span<const std::string_view> optionNames,
                                      TableColumns& table);

// A number cell of a table with decimal commas, as the number reader takes
// it: a single comma becomes a point. A cell that could as well be grouped
// in thousands ("2,450", "2.450,5", "1,234,5") is kept as it is, so that it
// fails as a number, and true is returned for a warning.
[[nodiscard]] bool DecimalCommaCell(std::string& text);

// The fields of the sheet that hold numbers (their names end in "Text").
bool IsNumberField(std::size_t field);

}  // namespace vorande
