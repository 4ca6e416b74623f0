// A lakes table read for a data frame: each row as VORANDE reads it (the same
// reader as vorande-run --lakes: encodings, workbooks, number conventions,
// people's headers, units in headers, unit rows and unit columns, empty and
// odd cells, load-source columns), with its inputs converted into the
// model's units as --values reports the inputs a run used, and the way back:
// the header under which each column of such a frame reads again as the same
// inputs, so that a frame written as CSV under those headers screens to the
// same numbers as the table it was read from.
//
// The frame's columns, in order:
//   source, line        where the row stands, as vorande-run names it
//                        ("TABLE.csv:N": its record number; the table's line)
//   LakeName            as the sheet holds it
//   field, message      the first field whose cell cannot be read and why
//                        ("" and "" for a row that reads whole), or why the
//                        row is no lake (its cell count, an unclosed quote,
//                        its load sources)
//   warnings            what the reading noticed, joined by "; "
//   eco_region          the ecoregion whose defaults the row takes
//   wat_area_km2 ... s2 the numbers in model units, NaN where the cell is
//                        empty (an observation not sampled) or cannot be read;
//                        an empty calibration cell is its ecoregion's default;
//                        stream_p_ug_l is NaN where load sources form it
//   Target, Confidence  the row's own goal, as texts, where the table has them
//   the load-source columns, as numbers in the units of their headers
//   the passed-through columns, as texts
//   not_sampled         the observations the row lacks, joined by "; "
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/screened_table.h"
#include "batch/table_screen.h"
#include "table/table_source.h"

namespace vorande {

struct LakesFrame {
    // 0 when the table was read, 1 when it was refused whole, 2 for a usage
    // error of the table's (an option its content contradicts), as
    // vorande-run's exit status for the same table.
    int status = 0;
    // What vorande-run writes on standard error before the table's rows: its
    // notices, or why it was refused.
    std::string messages;
    bool read = false;
    std::vector<ScreenedColumn> columns;  // each one value per row
    std::size_t rows = 0;
};

// Reads the table of source (displayName names it in source and in
// messages) as ScreenLakesTable does with options (the reading options:
// separator, decimal mark, --column choices, sheet, the categories of
// --coefficients for the land-use columns, a target for the Target column).
[[nodiscard]] LakesFrame ReadLakesFrame(TableSource& source, const std::string& displayName,
                                        const TableOptions& options);

// The header under which a frame column of that name reads back as the same
// input: "WatAreaText (km2)" for wat_area_km2, "EcoRegion" for eco_region,
// "" for source, line, field, message, warnings and not_sampled (the frame's
// account of its rows, no cells of a table), and the name itself for any
// other column (LakeName, Target, a load source, a passed-through column, or
// a column of a table's own naming).
std::string LakesFrameHeader(std::string_view column);

// The frame's columns for the model's inputs, in the frame's order.
std::vector<std::string_view> LakesFrameInputNames();

}  // namespace vorande
