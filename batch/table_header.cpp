#include "batch/table_header.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_target.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

bool HasTargetColumn(const TableColumns& columns)
{
    return std::any_of(columns.columns.begin(), columns.columns.end(), [](const TableColumn& column) {
        return column.role == ColumnRole::Option && column.index == kTargetColumn;
    });
}

// The header's cells read into the columns. Without a target the table is
// read as it always was: a Confidence column of the programme's own is
// passed through.
TableProblem ReadHeaderColumns(const CsvRecord& header, const TableOptions& options, TableHeader& table)
{
    Expected<TableColumns> read = ReadTableColumns(header.cells, kRowOptionNames, options.columns);
    table.targetColumn = read && HasTargetColumn(*read);
    table.withTarget = options.target.target.has_value() || table.targetColumn;
    if (!table.withTarget) read = ReadTableColumns(header.cells, {}, options.columns);
    // The response's bounds take the confidence without a target too.
    if (read && !table.withTarget && options.target.confidence && options.responsePoints == 0)
        return {Result::Failure("--confidence needs a target: --target, or a Target column in the table"), true};
    if (read && !table.withTarget && options.target.calibrate)
        return {Result::Failure("--calibrate needs a target: --target, or a Target column in the table"), true};
    if (read && !table.withTarget && options.target.explicitMarginPct)
        return {Result::Failure("--margin-pct needs a target: --target, or a Target column in the table"), true};
    if (read && !table.withTarget && options.target.chance.asked)
        return {Result::Failure("--chance needs a target: --target, or a Target column in the table"), true};
    // A table none of whose columns is a field: most likely another
    // separator or a sheet of another program; name what is looked for.
    if (!read && read.Error().starts_with("no column"))
        return {Result::Failure(read.Error() + " (LakeName, EcoRegion, WatAreaText, ...; see --help)")};
    if (!read) return {read.Status()};
    table.columns = *std::move(read);
    // The load-source columns, found among the headers as decoded, are read
    // again as neither fields nor passed through.
    Expected<TableSourceColumns> sources = ReadSourceColumns(table.columns.names, options.categories, table.withTarget);
    if (!sources) return {sources.Status()};
    table.sources = *std::move(sources);
    if (table.sources.Any()) {
        std::vector<std::size_t> sourceCells;
        for (const TableSourceColumn& column : table.sources.columns) sourceCells.push_back(column.cell);
        const std::span<const std::string_view> optionNames =
            table.withTarget ? std::span<const std::string_view>(kRowOptionNames) : std::span<const std::string_view>();
        read = ReadTableColumns(header.cells, optionNames, options.columns, sourceCells);
        if (!read) return {read.Status()};
        table.columns = *std::move(read);
    }
    // No land use's area is passed through for want of its coefficients.
    return {CheckUnpricedLandUses(table.columns, options.categories.Names())};
}

// The record under the header: a unit row is read into the columns, any
// other record is kept for the rows.
TableProblem ReadRecordUnderHeader(TableRecords& reader, TableHeader& table)
{
    CsvRecord& next = table.next;
    bool read = false;
    while ((read = reader.Next(next, table.columns.columns.size())) && next.blank) {
    }
    if (reader.Failed()) return {Result::Failure(reader.Error())};
    if (!read) return {};
    // A header that ends at a lone CR while its rows end otherwise was cut
    // by a stray CR inside it.
    if (table.record.endsAtLoneCr && !next.endsAtLoneCr)
        return {Result::Failure("the header row ends at a stray carriage return (CR) after " +
                                ShownQuoted(table.columns.names.empty() ? "" : table.columns.names.back()) +
                                "; the rest of it is read as line " + std::to_string(next.line) +
                                ": remove the CR from the header")};
    // A unit row has the header's cells, no more (a cell past them is kept
    // by no column) and no fewer.
    if (!next.unclosedQuote && next.cellCount == table.columns.columns.size() && !IsBlankRecord(next)) {
        const Expected<bool> unitRow = ReadUnitRow(next.cells, next.line, table.columns);
        if (!unitRow) return {unitRow.Status()};
        table.unitRow = *unitRow;
    }
    table.nextRead = !table.unitRow;
    return {};
}

}  // namespace

TableProblem ReadTableHeader(TableRecords& reader, const TableOptions& options, TableHeader& table)
{
    CsvRecord& header = table.record;
    bool haveHeader = false;
    // Blank records before the header are skipped as the rows' are.
    while ((haveHeader = reader.Next(header, kMaxColumns + 1, kMaxHeaderBytes)) && IsBlankRecord(header)) {
    }
    if (reader.Failed()) return {Result::Failure(reader.Error())};
    if (!haveHeader) return {Result::Failure("the table is empty: it has no header row")};
    if (header.tooLong)
        return {Result::Failure("the header row is longer than " + GroupedCount(kMaxHeaderBytes) + " bytes")};
    if (header.unclosedQuote) return {Result::Failure("a quote in the header row is never closed")};
    if (header.cellCount > kMaxColumns)
        return {Result::Failure("the header row has more than " + GroupedCount(kMaxColumns) + " columns")};
    if (TableProblem read = ReadHeaderColumns(header, options, table); !read.result) return read;
    // A header cut by a stray CR is told before what it lacks.
    if (TableProblem read = ReadRecordUnderHeader(reader, table); !read.result) return read;
    return {CheckRequiredColumns(table.columns)};
}

}  // namespace vorande
