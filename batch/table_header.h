// The header row of a lakes table: the first record that is not blank, read
// once into the table's columns (fields, units, options, load sources and the
// cells passed through), with the unit row under it where there is one, or
// the problem that keeps it from being a table.
#pragma once

#include <cstddef>

#include "batch/table_screen.h"
#include "io/result.h"
#include "table/csv_reader.h"
#include "table/lakes_columns.h"
#include "table/source_columns.h"

namespace vorande {

// A header with more columns, or more bytes, than this is no table of lakes
// (an endless stream without a line end is refused at once).
inline constexpr std::size_t kMaxColumns = 1000;
inline constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// What the header row tells of the table.
struct TableHeader {
    CsvRecord record;
    TableColumns columns;
    // A target from the command line or a Target column: every line carries
    // the load target's fields.
    bool withTarget = false;
    bool targetColumn = false;  // a Target column: rows may name goals of their own
    TableSourceColumns sources;
    // The record right under the header (empty lines aside), read to see
    // whether it is a unit row: it is record 1 either way. When it is no
    // unit row, it is the table's first row, still to be screened (a
    // record of blanks is no lake either).
    CsvRecord next;
    bool nextRead = false;
    bool unitRow = false;
};

// What a table's header or its cells hold against it: a problem of the
// table's content (exit 1), unless it is one of the options' (usage).
struct [[nodiscard]] TableProblem {
    Result result;
    bool usage = false;
};

// The first record that is not blank, read into the columns, and the record
// under it; a failure is the reader's (see TableRecords::Failed) or a problem
// with the header: a required field without a column, a unit row at odds
// with the header, a header cut by a stray carriage return.
TableProblem ReadTableHeader(TableRecords& reader, const TableOptions& options, TableHeader& table);

}  // namespace vorande
