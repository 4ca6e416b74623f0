// A lakes table screened for a program rather than for a file: the lakes
// window, the Python and the R packages read every lake's fields typed, with
// exactly the columns vorande-run --csv writes for the same options (the
// model's numbers with values, the target's, the response's scenarios, the
// sources', the chance's), numbers to the last bit, texts as they are (no
// apostrophe before a formula-like text, no decimal comma), nulls kept.
//
// The rows arrive in the table's order from the same screening on the same
// crew of threads (ScreenLakesTable), as records (AppendRecordRow) that a
// RecordRowsSink hands on one row at a time, so a caller can keep them in
// its own form (a data frame's columns) without holding them twice.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_output.h"
#include "batch/run_streams.h"
#include "batch/table_screen.h"

namespace vorande {

// One value of a row: null, a number, a text or a truth value. A text points
// into the record, valid only during the call it is handed to.
struct CellValue {
    enum class Kind { Null, Number, Text, Logical };
    Kind kind = Kind::Null;
    double number = 0;
    std::string_view text;
    bool logical = false;
};

// Reads the records of the lines back into rows: each whole record is handed
// to onRow as one value per column of the layout's OutputColumns. The layout
// is the one the screening fills in (TableOptions::layoutSeen) before its
// first line.
class RecordRowsSink : public ResultSink {
public:
    using RowHandler = std::function<void(std::span<const CellValue>)>;
    RecordRowsSink(const OutputLayout& layout, RowHandler onRow) : layout_(layout), onRow_(std::move(onRow)) {}
    [[nodiscard]] Result Write(std::string_view bytes) override;
    // Whether every byte written belonged to a whole record.
    bool Whole() const { return pending_.empty(); }

private:
    [[nodiscard]] Result ReadRecord(std::string_view record);
    const OutputLayout& layout_;
    std::optional<std::size_t> columnCount_;
    RowHandler onRow_;
    std::string pending_;  // the start of a record whose end has not come yet
    std::vector<CellValue> cells_;
};

// The columns of a screened table, each typed by its kind.
struct ScreenedColumn {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
    std::vector<double> numbers;                    // Number: NaN where null
    std::vector<std::optional<std::string>> texts;  // Text: none where null
    std::vector<signed char> logicals;              // Logical: 1 true, 0 false, -1 null
};

struct ScreenedTable {
    // vorande-run's exit status for the table: 0 when every lake completed,
    // 1 when any did not or the table was refused whole, 2 for a usage error
    // of a table's (an option its cells contradict).
    int status = 0;
    // What vorande-run writes on standard error for the table: its notices,
    // or why it was refused.
    std::string messages;
    // Whether the table was read at all: false when it was refused whole
    // (no columns then).
    bool read = false;
    std::vector<OutputColumn> layout;  // the columns, in the CSV's order
    std::size_t rows = 0;
};

// Screens the table of source (displayName names it in the source column and
// in messages) as ScreenLakesTable does with options, handing each row to
// onRow with one value per column of the returned layout, in the table's
// order; onRow is called on one thread at a time, never on two at once. With
// a response, the rows of the response CSV file go to responseOut where
// there is one.
[[nodiscard]] ScreenedTable ScreenTableRecords(TableSource& source, const std::string& displayName,
                                               TableOptions options, const RecordRowsSink::RowHandler& onRow,
                                               ResultSink* responseOut = nullptr);

// The same, each row handed on with the columns of the layout, for a caller
// that keeps each column in its own kind from the first row on.
using TypedRowHandler = std::function<void(std::span<const OutputColumn>, std::span<const CellValue>)>;
[[nodiscard]] ScreenedTable ScreenTableTypedRecords(TableSource& source, const std::string& displayName,
                                                    TableOptions options, const TypedRowHandler& onRow,
                                                    ResultSink* responseOut = nullptr);

// The same, the rows kept as typed columns.
struct ScreenedColumns {
    ScreenedTable table;
    std::vector<ScreenedColumn> columns;
};
[[nodiscard]] ScreenedColumns ScreenTableColumns(TableSource& source, const std::string& displayName,
                                                 TableOptions options, ResultSink* responseOut = nullptr);

}  // namespace vorande
