/*
 * Turns the byte stream of a table screening back into typed rows, and on request into columns.
 * ScreenIntoRows sets the options for binary records and runs ScreenLakesTable into a
 * RecordRowsSink, which cuts the stream at its length prefixes, decodes one cell per output column
 * and hands each row to a callback. The sink and the row callback share one OutputLayout, which
 * the screening fills in through options.layoutSeen, so neither can use it before the first record
 * arrives. The three public functions differ in what their callback does with a row.
 */
#include "batch/screened_table.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

namespace vorande {
namespace {

// Reads a value of T from the front of bytes, moving past it.
template <typename T>
bool Take(std::string_view& bytes, T& value)
{
    // Too few bytes leave both value and bytes untouched. The copy goes through memcpy because a
    // number may start at an unaligned position in the record.
    if (bytes.size() < sizeof value) return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return true;
}

Result Broken() { return Result::Failure("a screened row's record is broken"); }

}  // namespace

Result RecordRowsSink::Write(std::string_view bytes)
{
    // Counted at the first write instead of at construction, since the layout is still empty when
    // the sink is made.
    if (!columnCount_) columnCount_ = OutputColumns(layout_).size();
    // Whole records straight from the bytes, a partial one kept for the next
    // write.
    if (!pending_.empty()) {
        pending_.append(bytes);
        bytes = {};
    }
    std::string_view rest = pending_.empty() ? bytes : std::string_view(pending_);
    while (rest.size() >= sizeof(std::uint32_t)) {
        std::uint32_t size = 0;
        std::memcpy(&size, rest.data(), sizeof size);
        // The loop condition guarantees the prefix is there, so this subtraction cannot wrap, and
        // sizeof size + size is not formed before the record is known to be whole. With a prefix
        // of 10 and 9 bytes at hand, 5 < 10 stops the loop until more bytes come.
        if (rest.size() - sizeof size < size) break;
        if (const Result read = ReadRecord(rest.substr(sizeof size, size)); !read) return read;
        rest.remove_prefix(sizeof size + size);
    }
    if (pending_.empty()) {
        pending_.assign(rest);
    } else {
        // Here rest is the tail of pending_, so the difference in sizes is what was consumed: of
        // 20 bytes with a 14-byte record read, 6 remain and the first 14 go.
        pending_.erase(0, pending_.size() - rest.size());
    }
    return {};
}

Result RecordRowsSink::ReadRecord(std::string_view record)
{
    // Resetting the cells to null is what lets tag 'n' do nothing, and it keeps the previous row's
    // values out of this one.
    cells_.assign(*columnCount_, CellValue{});
    for (CellValue& cell : cells_) {
        char tag = 0;
        if (!Take(record, tag)) return Broken();
        switch (tag) {
            case 'n':
                break;
            case 'd':
                cell.kind = CellValue::Kind::Number;
                if (!Take(record, cell.number)) return Broken();
                break;
            case 'b': {
                char truth = 0;
                if (!Take(record, truth)) return Broken();
                cell.kind = CellValue::Kind::Logical;
                cell.logical = truth != 0;
                break;
            }
            case 't': {
                std::uint32_t size = 0;
                if (!Take(record, size) || record.size() < size) return Broken();
                cell.kind = CellValue::Kind::Text;
                cell.text = record.substr(0, size);
                record.remove_prefix(size);
                break;
            }
            default:
                return Broken();
        }
    }
    // Bytes left over mean the record does not match the column count, so the row is refused
    // before the handler sees it.
    if (!record.empty()) return Broken();
    // The handler must copy what it keeps: cells_ is overwritten by the next record.
    onRow_(cells_);
    return {};
}

namespace {

// The screening with its rows handed to onRow together with the columns.
ScreenedTable ScreenIntoRows(TableSource& source, const std::string& displayName, TableOptions options,
                             const TypedRowHandler& onRow, ResultSink* responseOut)
{
    ScreenedTable table;
    OutputLayout layout;
    options.csv = true;
    options.records = true;
    options.layoutSeen = &layout;
    std::vector<OutputColumn> columns;
    RecordRowsSink sink(layout, [&](std::span<const CellValue> cells) {
        // Formed once, at the first row, when the header has been read and the layout is complete.
        if (columns.empty()) columns = OutputColumns(layout);
        ++table.rows;
        onRow(columns, cells);
    });
    std::ostringstream messages;
    table.status = ScreenLakesTable(source, displayName, options, sink, messages, responseOut);
    table.messages = std::move(messages).str();
    // The layout is filled in once the table's header has been read.
    table.read = layout.tableRows;
    if (table.read) table.layout = OutputColumns(layout);
    return table;
}

}  // namespace

ScreenedTable ScreenTableRecords(TableSource& source, const std::string& displayName, TableOptions options,
                                 const RecordRowsSink::RowHandler& onRow, ResultSink* responseOut)
{
    return ScreenIntoRows(
        source, displayName, std::move(options),
        [&onRow](std::span<const OutputColumn>, std::span<const CellValue> cells) { onRow(cells); }, responseOut);
}

ScreenedTable ScreenTableTypedRecords(TableSource& source, const std::string& displayName, TableOptions options,
                                      const TypedRowHandler& onRow, ResultSink* responseOut)
{
    return ScreenIntoRows(source, displayName, std::move(options), onRow, responseOut);
}

ScreenedColumns ScreenTableColumns(TableSource& source, const std::string& displayName, TableOptions options,
                                   ResultSink* responseOut)
{
    ScreenedColumns result;
    std::vector<ScreenedColumn>& columns = result.columns;
    // Each value goes to its column's own kind: a null as NaN, none or -1.
    auto keep = [&columns](std::span<const OutputColumn> layout, std::span<const CellValue> cells) {
        if (columns.empty()) {
            columns.resize(layout.size());
            for (std::size_t k = 0; k < layout.size(); ++k) {
                columns[k].name = layout[k].name;
                columns[k].kind = layout[k].kind;
            }
        }
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // A row shorter than the columns is filled up with nulls, so all columns grow by one
            // entry per row and stay aligned by index.
            const CellValue cell = k < cells.size() ? cells[k] : CellValue{};
            ScreenedColumn& column = columns[k];
            switch (column.kind) {
                case ColumnKind::Number:
                    column.numbers.push_back(
                        cell.kind == CellValue::Kind::Number ? cell.number : std::numeric_limits<double>::quiet_NaN());
                    break;
                case ColumnKind::Text:
                    if (cell.kind == CellValue::Kind::Text) {
                        column.texts.emplace_back(std::string(cell.text));
                    } else {
                        column.texts.emplace_back();
                    }
                    break;
                case ColumnKind::Logical:
                    column.logicals.push_back(cell.kind == CellValue::Kind::Logical ? (cell.logical ? 1 : 0) : -1);
                    break;
            }
        }
    };
    result.table = ScreenIntoRows(source, displayName, std::move(options), keep, responseOut);
    // A table without rows never reached keep; its columns still get their names and kinds from
    // the layout, which is empty if the header was not read.
    if (columns.empty()) {
        for (const OutputColumn& column : result.table.layout)
            columns.push_back({column.name, column.kind, {}, {}, {}});
    }
    return result;
}

}  // namespace vorande
