#include "cli/table_screen.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "cli/batch_pipeline.h"
#include "cli/csv_reader.h"
#include "cli/lake_run.h"
#include "cli/lakes_columns.h"
#include "cli/response_fields.h"
#include "cli/run_usage.h"
#include "cli/shown_text.h"
#include "input/ecoregion_defaults.h"
#include "io/result.h"

namespace vorande {
namespace {

// The first 255 characters of a UTF-8 cell take at most four bytes each.
constexpr std::size_t kCellByteLimit = 4 * kMaxFieldLength;
// A header with more columns, or more bytes, than this is no table of lakes
// (an endless stream without a line end is refused at once).
constexpr std::size_t kMaxColumns = 1000;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// Rows are calculated in batches of this many, a few batches per thread in
// flight at a time.
constexpr std::size_t kBatchRows = 128;
constexpr std::size_t kBatchesPerWorker = 2;

// The processors this process may run on (fewer than the machine has under
// taskset or in a container).
std::size_t UsableCores()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

// What the header row tells of the table.
struct TableHeader {
    TableColumns columns;
    // A target from the command line or a Target column: every line carries
    // the load target's fields.
    bool withTarget = false;
};

bool HasTargetColumn(const TableColumns& columns)
{
    return std::any_of(columns.columns.begin(), columns.columns.end(), [](const TableColumn& column) {
        return column.role == ColumnRole::Option && column.index == kTargetColumn;
    });
}

// The header's cells read into the columns. Without a target the table is
// read as it always was: a Confidence column of the programme's own is
// passed through.
Result ReadHeaderColumns(const CsvRecord& header, const TableOptions& options, TableHeader& table)
{
    Result read = ReadTableColumns(header.cells, kRowOptionNames, table.columns);
    table.withTarget = options.target.target.has_value() || (read && HasTargetColumn(table.columns));
    if (!table.withTarget) read = ReadTableColumns(header.cells, {}, table.columns);
    // The response's bounds take the confidence without a target too.
    if (read && !table.withTarget && options.target.confidence && options.responsePoints == 0)
        return Result::Failure("--confidence needs a target: --target, or a Target column in the table");
    // A table none of whose columns is a field: most likely another
    // separator or a sheet of another program; name what is looked for.
    if (!read && read.Error().starts_with("no column"))
        return Result::Failure(read.Error() + " (LakeName, EcoRegion, WatAreaText, ...; see --help)");
    return read;
}

// The first line that is not blank, read into the columns; a failure is the
// reader's (see CsvReader::Failed) or a problem with the header.
Result ReadTableHeader(CsvReader& reader, const TableOptions& options, TableHeader& table)
{
    CsvRecord header;
    bool haveHeader = false;
    while ((haveHeader = reader.Next(header, kMaxColumns + 1, kMaxHeaderBytes)) && header.blank) {
    }
    if (reader.Failed()) return Result::Failure(reader.Error());
    if (!haveHeader) return Result::Failure("the table has no header row");
    if (header.tooLong)
        return Result::Failure("the header row is longer than " + GroupedCount(kMaxHeaderBytes) + " bytes");
    if (header.unclosedQuote) return Result::Failure("a quote in the header row is never closed");
    if (header.cellCount > kMaxColumns)
        return Result::Failure("the header row has more than " + GroupedCount(kMaxColumns) + " columns");
    return ReadHeaderColumns(header, options, table);
}

struct TableRow {
    CsvRecord record;
    std::size_t number = 0;  // its place in the numbering of source
};

// A batch of rows on its way from the table to the output.
struct LakeBatch {
    std::vector<TableRow> rows{kBatchRows};
    std::size_t count = 0;
    std::string output;
    std::string responseOutput;  // the rows of the response CSV file
    Tally tally;
};

bool AllCellsEmpty(const CsvRecord& record)
{
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](const std::string& cell) { return cell.find_first_not_of(" \t") == std::string::npos; });
}

class TableScreen {
public:
    TableScreen(const std::string& displayName, const TableOptions& options, const TableColumns& columns,
                const LakeLines& lines)
        : name_(displayName), options_(options), columns_(columns), lines_(lines)
    {
    }

    void Screen(const TableRow& row, LakeScratch& scratch, LakeBatch& batch) const
    {
        scratch.Reset(columns_.passThroughNames.size());
        const std::string problem = RowProblem(row.record);
        // Even a row that cannot run shows its name and passed-through cells.
        FillSheet(row.record, scratch);
        scratch.source = name_;
        scratch.source += ':';
        scratch.source += std::to_string(row.number);
        RunAndRecordLake(lines_, row.record.line, problem, scratch, batch.output, batch.tally, &batch.responseOutput);
    }

private:
    // Why a row cannot run as a lake, or "".
    std::string RowProblem(const CsvRecord& record) const
    {
        if (record.unclosedQuote)
            return "A quote in this row is never closed: lines " + std::to_string(record.line) + " to " +
                   std::to_string(record.lastLine) + " of the table are read as its cell";
        if (record.cellCount != columns_.columns.size())
            return "The row has " + std::to_string(record.cellCount) + " fields but the header names " +
                   std::to_string(columns_.columns.size());
        return "";
    }

    // The ecoregion first, as typed into its box: its defaults, then the
    // row's own calibration texts over them.
    void FillSheet(const CsvRecord& record, LakeScratch& scratch) const
    {
        InputSheet& sheet = scratch.lake.sheet;
        const std::size_t cells = std::min(record.cells.size(), columns_.columns.size());
        if (columns_.ecoRegionColumn < cells) {
            sheet.EcoRegion = DecodeFieldText(record.cells[columns_.ecoRegionColumn]);
            ApplyEcoRegionDefaults(sheet);
        }
        std::size_t passed = 0;
        for (std::size_t column = 0; column < cells; ++column) {
            const TableColumn& role = columns_.columns[column];
            if (role.role == ColumnRole::PassThrough) {
                scratch.passed[passed++] = DecodeFieldText(record.cells[column]);
                continue;
            }
            if (role.role == ColumnRole::Option) {
                scratch.options[role.index] = DecodeFieldText(record.cells[column]);
                continue;
            }
            if (role.role != ColumnRole::Field || column == columns_.ecoRegionColumn) continue;
            std::string& text = sheet.Field(role.index);
            text = DecodeFieldText(record.cells[column]);
            if (options_.decimalComma && IsNumberField(role.index) && DecimalCommaCell(text))
                scratch.warnings.push_back(
                    std::string(InputSheet::FieldName(role.index)) + " '" + ShownText(text) +
                    "' is not read: its comma could be a decimal point or a thousands separator");
        }
    }

    const std::string& name_;
    const TableOptions& options_;
    const TableColumns& columns_;
    const LakeLines& lines_;
};

// Reads the rows after the header in batches, screens them on a crew of
// threads and writes their lines in order; the first failed write stops it.
Result ScreenRows(CsvReader& reader, const TableScreen& screen, std::size_t columnCount, std::size_t threads,
                  ResultSink& out, ResultSink* responseOut, Tally& tally)
{
    const std::size_t workers = threads > 0 ? threads : UsableCores();
    BatchPipeline pipeline(kBatchesPerWorker * workers + 2, workers);
    std::vector<LakeBatch> batches(pipeline.Slots());
    std::vector<LakeScratch> states(pipeline.Workers());
    std::size_t rowNumber = 0;
    bool tableEnded = false;

    auto produce = [&](std::size_t slot) {
        LakeBatch& batch = batches[slot];
        batch.count = 0;
        while (!tableEnded && batch.count < kBatchRows) {
            TableRow& row = batch.rows[batch.count];
            if (!reader.Next(row.record, columnCount)) {
                tableEnded = true;
                break;
            }
            if (row.record.blank) continue;
            row.number = ++rowNumber;
            // A row of empty cells is no lake; it keeps its number.
            if (AllCellsEmpty(row.record)) continue;
            ++batch.count;
        }
        return batch.count > 0;
    };
    auto process = [&](std::size_t slot, std::size_t worker) {
        LakeBatch& batch = batches[slot];
        batch.output.clear();
        batch.responseOutput.clear();
        batch.tally = Tally{};
        for (std::size_t i = 0; i < batch.count; ++i) screen.Screen(batch.rows[i], states[worker], batch);
    };
    auto consume = [&](std::size_t slot) {
        tally.Add(batches[slot].tally);
        if (responseOut != nullptr)
            if (Result written = responseOut->Write(batches[slot].responseOutput); !written) return written;
        return out.Write(batches[slot].output);
    };
    return pipeline.Run(produce, process, consume);
}

// Names the columns that are passed through on err.
void NotePassedThrough(const std::string& displayName, const TableColumns& columns, std::ostream& err)
{
    if (columns.passThroughNames.empty()) return;
    err << "vorande-run: " << ShownText(displayName) << ": passed through, not read as input: ";
    for (std::size_t k = 0; k < columns.passThroughNames.size(); ++k)
        err << (k > 0 ? ", " : "") << ShownQuoted(columns.passThroughNames[k]);
    err << "\n";
}

}  // namespace

int ScreenLakesTable(ByteSource& source, const std::string& displayName, const TableOptions& options, ResultSink& out,
                     std::ostream& err, ResultSink* responseOut)
{
    auto readFailed = [&](const CsvReader& reader) {
        err << "vorande-run: Cannot read file " << ShownQuoted(displayName) << ". " << reader.Error() << "\n";
        return kSomeNotCompleted;
    };
    CsvReader reader(source, kCellByteLimit);
    if (options.separator != 0) {
        reader.SetSeparator(options.separator);
    } else {
        reader.DetectSeparator();
    }
    if (reader.Failed()) return readFailed(reader);
    TableOptions tableOptions = options;
    tableOptions.decimalComma = options.decimalComma || reader.Separator() == ';';

    TableHeader header;
    const Result headerRead = ReadTableHeader(reader, options, header);
    if (reader.Failed()) return readFailed(reader);
    if (!headerRead) return UsageError(err, ShownText(displayName) + ": " + headerRead.Error());

    const ExtraBlocks extras(options.values, header.withTarget, options.responsePoints, options.csv);
    const OutputLayout layout{true, header.columns.passThroughNames, extras.Names()};
    NotePassedThrough(displayName, header.columns, err);
    if (options.csv) {
        std::string headerLine;
        AppendCsvHeader(headerLine, layout);
        if (const Result written = out.Write(headerLine); !written) return WriteFailed(err, written);
    }
    if (responseOut != nullptr) {
        std::string headerLine;
        AppendResponseCsvHeader(headerLine);
        if (const Result written = responseOut->Write(headerLine); !written) return WriteFailed(err, written);
    }

    const LakeLines lines{layout, extras, options.target, options.csv, true};
    const TableScreen screen(displayName, tableOptions, header.columns, lines);
    Tally tally;
    const Result screened =
        ScreenRows(reader, screen, header.columns.columns.size(), options.threads, out, responseOut, tally);
    if (!screened) return WriteFailed(err, screened);
    if (reader.Failed()) {
        readFailed(reader);
        tally.Summarise(err);
        return kSomeNotCompleted;
    }
    tally.Summarise(err);
    return tally.Status();
}

}  // namespace vorande
