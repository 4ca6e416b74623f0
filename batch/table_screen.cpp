#include "batch/table_screen.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "batch/batch_pipeline.h"
#include "batch/lake_run.h"
#include "batch/response_fields.h"
#include "batch/run_usage.h"
#include "batch/table_header.h"
#include "io/result.h"
#include "io/utf8.h"
#include "table/convention_keeper.h"
#include "table/csv_reader.h"
#include "table/lakes_columns.h"
#include "table/shown_text.h"
#include "table/source_columns.h"
#include "table/table_cells.h"
#include "table/table_encoding.h"
#include "table/table_row.h"
#include "table/workbook_records.h"

namespace vorande {
namespace {

// A cell is kept up to this many bytes: far above any real cell (a note, a
// station description); a longer one is cut, with a warning. A field reads
// its first 255 characters.
constexpr std::size_t kCellByteLimit = 100'000;
// From a pipe, the number convention is decided over the records that have
// arrived before a read would wait, at most this many and the bytes that
// may be in flight, held in memory.
constexpr std::size_t kMaxHeldRecords = 10'000;

// Rows are calculated in batches of at most this many, a few batches per
// thread in flight at a time, and fewer rows to a batch where they are wide
// (BatchPipeline shares the bytes in flight among the batches).
constexpr std::size_t kBatchRows = 128;
constexpr std::size_t kBatchesPerWorker = 2;
// What a slot keeps for its next batch, at most: the cells' text, the lines.
constexpr std::size_t kKeptTextBytes = std::size_t{256} << 10;
constexpr std::size_t kKeptLinesBytes = std::size_t{1} << 20;

// The processors this process may run on (fewer than the machine has under
// taskset or in a container).
std::size_t UsableCores()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

struct TableRow {
    CsvRecord record;
    std::size_t number = 0;       // its place in the numbering of source
    NumberConvention convention;  // the table's, as decided when the row was read
    std::size_t bytes = 0;        // what its cells hold in memory (CellBytes)
};

// A batch of rows on its way from the table to the output.
struct LakeBatch {
    std::vector<TableRow> rows{kBatchRows};
    std::size_t count = 0;
    std::string output;
    std::string responseOutput;  // the rows of the response CSV file
    Tally tally;
};

// The bytes a row's cells hold in memory: each cell's string and the text
// it has stored apart from itself.
std::size_t CellBytes(const std::vector<std::string>& cells)
{
    static const std::size_t kInPlace = std::string().capacity();
    std::size_t bytes = cells.capacity() * sizeof(std::string);
    for (const std::string& cell : cells)
        if (cell.capacity() > kInPlace) bytes += cell.capacity() + 1;
    return bytes;
}

// What a slot of the ring, or a worker, keeps of the storage of the cells
// it has screened, for the cells that follow: the strings up to one figure,
// the text they store apart from themselves up to another (wide cells are
// given back, the strings of many narrow ones are worth keeping).
struct KeptStorage {
    std::size_t strings;
    std::size_t text;

    // Cells whose storage is of bytes (CellBytes).
    void Keep(std::vector<std::string>& cells, std::size_t bytes)
    {
        const std::size_t stringBytes = cells.capacity() * sizeof(std::string);
        if (stringBytes > strings) {
            std::vector<std::string>().swap(cells);
            return;
        }
        strings -= stringBytes;
        const std::size_t textBytes = bytes - stringBytes;
        if (textBytes <= text) {
            text -= textBytes;
            return;
        }
        for (std::string& cell : cells) std::string().swap(cell);
    }
};

// What one calculating thread keeps from row to row.
struct RowScratch {
    LakeScratch lake;
    TableRowCells cells;
};

class TableScreen {
public:
    TableScreen(const std::string& displayName, const TableColumns& columns, const TableSourceColumns& sources,
                const LakeLines& lines)
        : name_(WellFormedUtf8(displayName)), columns_(columns), sources_(sources), lines_(lines)
    {
        constexpr std::size_t streamP = IndexOf(SheetField::StreamPText);
        for (std::size_t column = 0; column < columns_.columns.size(); ++column) {
            const TableColumn& role = columns_.columns[column];
            if (role.role == ColumnRole::Field && role.index == streamP) streamPColumn_ = column;
        }
    }

    void Screen(TableRow& row, RowScratch& scratch, LakeBatch& batch) const
    {
        // Every cell decoded before it is read (the convention's evidence,
        // read before, decodes its own), here on the calculating threads.
        DecodeTableCells(row.record.cells);
        LakeScratch& lake = scratch.lake;
        lake.Reset(columns_.passThroughNames.size());
        std::string problem = RowProblem(row.record);
        // Even a row that cannot run shows its name and passed-through cells.
        TableRowCells& cells = scratch.cells;
        ReadTableRow(row.record.cells, columns_, row.convention, kRowOptionNames.size(), lake.lake.sheet, cells);
        std::swap(lake.passed, cells.passed);
        std::swap(lake.options, cells.options);
        std::swap(lake.warnings, cells.warnings);
        if (row.record.cellCut)
            lake.warnings.push_back("a cell of this row is longer than " + GroupedCount(kCellByteLimit) +
                                    " bytes: its first " + GroupedCount(kCellByteLimit) + " are kept");
        std::string_view field;
        if (problem.empty() && !cells.failedField.empty()) {
            problem = cells.failure;
            field = cells.failedField;
            // A workbook's cell formatted as a date is named as such.
            if (!row.record.dateCells.empty())
                if (std::string date =
                        DateCellProblem(row.record, field, columns_.fieldColumn[InputSheet::FieldIndex(field)]);
                    !date.empty())
                    problem = std::move(date);
        }
        if (problem.empty() && sources_.Any()) problem = ReadSources(row, lake);
        lake.source = name_;
        lake.source += ':';
        lake.source += std::to_string(row.number);
        lake.record = row.number;
        RunAndRecordLake(lines_, row.record.line, std::move(problem), lake, batch.output, batch.tally, field,
                         &batch.responseOutput);
    }

private:
    // Where the row has load sources, they form its Stream P when the lake
    // is screened; returns why they cannot, or "".
    std::string ReadSources(const TableRow& table, LakeScratch& scratch) const
    {
        const CsvRecord& record = table.record;
        RowSources row = ReadRowSources(sources_, record.cells, table.convention, scratch.lake.sheet.EcoRegion);
        if (!row.problem.empty()) return ShownText(row.problem);
        if (row.sources.empty()) return "";
        if (streamPColumn_ < record.cells.size() && !IsMissingValue(TrimmedCell(record.cells[streamPColumn_]))) {
            std::string given;
            for (const std::string& header : row.given) given += (given.empty() ? "" : ", ") + ShownText(header);
            return "The row gives both load sources (" + given +
                   ") and a StreamPText: the sources form the Stream P, so give one or the other";
        }
        scratch.sourced = true;
        scratch.sources = std::move(row.sources);
        scratch.sourceColumns = std::move(row.columns);
        return "";
    }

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

    const std::string name_;  // as the JSON line shows it, in the CSV line too
    const TableColumns& columns_;
    const TableSourceColumns& sources_;
    const LakeLines& lines_;
    std::size_t streamPColumn_ = TableColumns::kNone;
};

// Reads the rows after the header (first those held already, the last of
// which, or the unit row, is record rowNumber) in batches,
// screens them on a crew of threads and writes their lines in order; the
// first failed write stops it. A batch ends early whenever the table would
// make the reader wait, so that what is finished streams out of a slow pipe,
// and whenever the next row would take the bytes in flight past
// bytesInFlight: that row waits in the reader's hand to start the next batch
// once enough has been written.
Result ScreenRows(TableRecords& reader, TableSource* source, std::vector<TableRow>& held, std::size_t rowNumber,
                  ConventionKeeper* growing, const NumberConvention& convention, const TableScreen& screen,
                  std::size_t columnCount, std::size_t threads, std::size_t bytesInFlight, ResultSink& out,
                  ResultSink* responseOut, Tally& tally, const std::function<void()>& conventionChanged)
{
    const std::size_t workers = threads > 0 ? threads : UsableCores();
    BatchPipeline pipeline(kBatchesPerWorker * workers + 2, workers, bytesInFlight);
    std::vector<LakeBatch> batches(pipeline.Slots());
    std::vector<RowScratch> states(pipeline.Workers());
    std::size_t nextHeld = 0;
    bool tableEnded = false;
    TableRow waiting;  // a row read but not yet taken into a batch
    bool rowWaits = false;
    auto wouldWait = [&] { return !reader.HoldsBytes() && source != nullptr && source->WouldBlock(); };

    auto produce = [&](std::size_t slot) {
        LakeBatch& batch = batches[slot];
        batch.count = 0;
        while (batch.count < kBatchRows) {
            TableRow& row = batch.rows[batch.count];
            if (rowWaits) {
                std::swap(row, waiting);
                rowWaits = false;
            } else if (nextHeld < held.size()) {
                std::swap(row, held[nextHeld++]);
                if (nextHeld == held.size()) held.clear();
            } else {
                if (tableEnded || (batch.count > 0 && wouldWait())) break;
                if (!reader.Next(row.record, columnCount)) {
                    tableEnded = true;
                    break;
                }
                if (row.record.blank) continue;
                row.number = ++rowNumber;
                // A record of blanks is no lake; it keeps its number.
                if (IsBlankRecord(row.record)) continue;
                if (growing != nullptr && growing->Add(row.record, true)) conventionChanged();
                row.convention = growing != nullptr ? growing->Convention() : convention;
            }
            // Room for the row and for its line, which carries its
            // passed-through cells.
            row.bytes = CellBytes(row.record.cells);
            if (!pipeline.Admit(2 * row.bytes)) {
                std::swap(row, waiting);
                rowWaits = true;
                break;
            }
            ++batch.count;
        }
        return batch.count > 0;
    };
    // A slot keeps the storage of its rows and of its lines, and a worker
    // that of its row's passed-through cells, up to half a batch's share of
    // the bound and at most the figures below; more is given back once
    // screened or written, so that wide rows leave no memory held behind
    // them.
    const std::size_t share = pipeline.BatchShare() / 2;
    const KeptStorage kept{share, std::min(kKeptTextBytes, share)};
    const std::size_t keptLines = std::min(kKeptLinesBytes, share);
    auto process = [&](std::size_t slot, std::size_t worker) {
        LakeBatch& batch = batches[slot];
        RowScratch& scratch = states[worker];
        batch.output.clear();
        batch.responseOutput.clear();
        batch.tally = Tally{};
        KeptStorage rows = kept;
        for (std::size_t i = 0; i < batch.count; ++i) {
            screen.Screen(batch.rows[i], scratch, batch);
            rows.Keep(batch.rows[i].record.cells, batch.rows[i].bytes);
        }
        KeptStorage passed = kept;
        for (std::vector<std::string>* cells : {&scratch.lake.passed, &scratch.cells.passed})
            passed.Keep(*cells, CellBytes(*cells));
        // The rows have given way to their lines.
        pipeline.Hold(slot, batch.output.capacity() + batch.responseOutput.capacity());
    };
    auto consume = [&](std::size_t slot) {
        LakeBatch& batch = batches[slot];
        tally.Add(batch.tally);
        Result written;
        if (responseOut != nullptr) written = responseOut->Write(batch.responseOutput);
        if (written) written = out.Write(batch.output);
        for (std::string* lines : {&batch.output, &batch.responseOutput})
            if (lines->capacity() > keptLines) std::string().swap(*lines);
        return written;
    };
    return pipeline.Run(produce, process, consume);
}

// A table opened for reading: its bytes decoded, its separator and header
// read.
struct OpenTable {
    explicit OpenTable(TableSource& source) : decoded(source), reader(decoded, kCellByteLimit) {}
    DecodedTableSource decoded;
    CsvReader reader;
};

// Writes the output's header lines, then screens the rows after the table's
// header (first those held already) and writes their lines.
int ScreenTableRows(TableRecords& reader, TableSource* source, const TableHeader& header, std::vector<TableRow>& held,
                    std::size_t rowNumber, ConventionKeeper* growing, const NumberConvention& convention,
                    const std::function<void()>& conventionChanged, const std::string& displayName,
                    const TableOptions& options, ResultSink& out, std::ostream& err, ResultSink* responseOut)
{
    ExtraBlocks extras(options.values, header.withTarget, options.responsePoints, options.csv, &options.target);
    extras.sources = &header.sources;
    extras.chanceEveryGoal = header.targetColumn;
    const OutputLayout layout{true,           header.columns.passThroughNames, extras.Names(), true, options.csvStyle,
                              options.records};
    if (options.layoutSeen != nullptr) *options.layoutSeen = layout;
    if (options.csv && !options.records) {
        std::string headerLine;
        AppendCsvHeader(headerLine, layout);
        if (const Result written = out.Write(headerLine); !written) return WriteFailed(err, written);
    }
    if (responseOut != nullptr) {
        std::string headerLine;
        AppendResponseCsvHeader(headerLine, options.csvStyle);
        if (const Result written = responseOut->Write(headerLine); !written) return WriteFailed(err, written);
    }

    // A table's lake may lack any observation: it is screened all the same.
    const LakeLines lines{layout,
                          extras,
                          options.target,
                          options.csv,
                          true,
                          Observations::MayBeMissing,
                          options.pictures,
                          responseOut != nullptr};
    const TableScreen screen(displayName, header.columns, header.sources, lines);
    Tally tally;
    const Result screened =
        ScreenRows(reader, source, held, rowNumber, growing, convention, screen, header.columns.columns.size(),
                   options.threads, options.bytesInFlight, out, responseOut, tally, conventionChanged);
    if (!screened) return WriteFailed(err, screened);
    if (reader.Failed()) {
        err << "vorande-run: Cannot read file " << ShownQuoted(displayName) << ". " << reader.Error() << "\n";
        tally.Summarise(err);
        return kSomeNotCompleted;
    }
    tally.Summarise(err);
    if (responseOut != nullptr) responseOut->Ended();
    return tally.Status();
}

// A workbook's sheet screened: read whole into memory (within its bound),
// its sheet chosen, its header read, its numbers taken as they are stored.
int ScreenWorkbook(TableSource& source, const std::string& displayName, const TableOptions& options, ResultSink& out,
                   std::ostream& err, ResultSink* responseOut)
{
    const std::string shown = ShownText(displayName);
    auto notice = [&](const std::string& text) { err << "vorande-run: " << shown << ": " << text << "\n"; };
    auto refused = [&](const std::string& problem) {
        notice(problem);
        return kSomeNotCompleted;
    };
    auto readFailed = [&](const std::string& cause) {
        err << "vorande-run: Cannot read file " << ShownQuoted(displayName) << ". " << cause << "\n";
        return kSomeNotCompleted;
    };
    if (options.decimalMark == NumberMark::Comma)
        return UsageError(err, shown +
                                   ": --decimal-comma reads the numbers of a text table; a workbook stores its "
                                   "numbers as numbers, with no decimal mark to decide");
    std::string bytes;
    std::string error;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + (std::size_t{1} << 20));
        const long got = source.Read(bytes.data() + had, bytes.size() - had, error);
        if (got < 0) return readFailed(error);
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;
        if (bytes.size() > kMaxWorkbookFileBytes)
            return refused("the workbook is larger than " + ByteCount(kMaxWorkbookFileBytes) +
                           ", the most that is read; save its sheet as CSV (UTF-8)");
    }
    WorkbookRecords workbook(kCellByteLimit);
    if (const Result opened = workbook.Open(std::move(bytes), options.sheet); !opened) return refused(opened.Error());
    TableHeader header;
    if (const TableProblem read = ReadTableHeader(workbook, options, header); !read.result) {
        if (workbook.Failed()) return readFailed(workbook.Error());
        if (read.usage) return UsageError(err, shown + ": " + read.result.Error());
        return refused(read.result.Error());
    }
    const std::vector<std::string>& sheets = workbook.SheetNames();
    std::string sheet = "sheet " + ShownQuoted(sheets[workbook.SheetIndex()]) + " is read";
    if (sheets.size() > 1)
        sheet += " (" + std::to_string(workbook.SheetIndex() + 1) + " of " + std::to_string(sheets.size()) +
                 (options.sheet ? ")" : "; --sheet NAME or N reads another)");
    notice(sheet);
    for (const std::string& text : header.columns.notices) notice(text);
    // The numbers are the doubles the workbook stores, written with a '.'
    // decimal and no grouping; a number typed as text is read so too (with
    // --decimal-point, ',' groups its thousands).
    const NumberConvention convention = options.decimalMark == NumberMark::Point
                                            ? ConventionOfOption(NumberMark::Point)
                                            : NumberConvention{NumberMark::Point, NumberMark::None};
    notice(
        "numbers are read as the workbook stores them, with no decimal mark to decide (a number typed as text "
        "is read with a decimal point" +
        std::string(options.decimalMark == NumberMark::Point ? " and ',' grouping thousands, as --decimal-point says)"
                                                             : ")"));
    // The record under the header, read with it: a unit row, or the first row.
    std::vector<TableRow> held;
    const std::size_t rowNumber = header.unitRow || header.nextRead ? 1 : 0;
    if (header.nextRead && !IsBlankRecord(header.next)) held.push_back(TableRow{std::move(header.next), 1, {}, 0});
    for (TableRow& row : held) row.convention = convention;
    return ScreenTableRows(workbook, nullptr, header, held, rowNumber, nullptr, convention, {}, displayName, options,
                           out, err, responseOut);
}
}  // namespace

int ScreenLakesTable(TableSource& source, const std::string& displayName, const TableOptions& options, ResultSink& out,
                     std::ostream& err, ResultSink* responseOut)
{
    const std::string shown = ShownText(displayName);
    auto notice = [&](const std::string& text) { err << "vorande-run: " << shown << ": " << text << "\n"; };
    // A table whose content cannot be screened: nothing is written.
    auto refused = [&](const std::string& problem) {
        notice(problem);
        return kSomeNotCompleted;
    };
    auto readFailed = [&](const std::string& cause) {
        err << "vorande-run: Cannot read file " << ShownQuoted(displayName) << ". " << cause << "\n";
        return kSomeNotCompleted;
    };

    auto table = std::make_unique<OpenTable>(source);
    if (const Result opened = table->decoded.Open(); !opened) return readFailed(opened.Error());
    if (table->decoded.Encoding() == TableEncoding::CompoundFile) {
        err << "vorande-run: " << shown
            << " is an .xls workbook, or one saved with a password, which is not read: save it without a password "
               "as .xlsx, .ods or CSV (UTF-8)\n";
        return kSomeNotCompleted;
    }
    if (table->decoded.Encoding() == TableEncoding::Workbook)
        return ScreenWorkbook(table->decoded, displayName, options, out, err, responseOut);
    if (options.sheet)
        return UsageError(err, shown +
                                   ": --sheet chooses a sheet of a workbook (.xlsx, .ods), and this is a text "
                                   "table");
    auto openReader = [&](OpenTable& open) {
        if (options.separator != 0) {
            open.reader.SetSeparator(options.separator);
        } else {
            open.reader.DetectSeparator();
        }
    };
    openReader(*table);
    if (table->reader.Failed()) return readFailed(table->reader.Error());
    TableHeader header;
    if (const TableProblem read = ReadTableHeader(table->reader, options, header); !read.result) {
        if (table->reader.Failed()) return readFailed(table->reader.Error());
        if (read.usage) return UsageError(err, shown + ": " + read.result.Error());
        return refused(read.result.Error());
    }
    const std::size_t columnCount = header.columns.columns.size();

    // The number convention: from the option, or from the cells, over the
    // whole table when it can be read twice, else over what has arrived.
    ConventionKeeper keeper(header.columns, options.decimalMark);
    std::vector<TableRow> held;
    const bool rewindable = !keeper.Fixed() && source.Rewind();
    CsvRecord record;
    if (rewindable) {
        table = std::make_unique<OpenTable>(source);
        if (const Result opened = table->decoded.Open(); !opened) return readFailed(opened.Error());
        openReader(*table);
        TableHeader again;
        if (!ReadTableHeader(table->reader, options, again).result) return readFailed(table->reader.Error());
        if (again.nextRead && !IsBlankRecord(again.next)) keeper.Add(again.next, false);
        while (table->reader.Next(record, columnCount))
            if (!record.blank && !IsBlankRecord(record)) keeper.Add(record, false);
        if (table->reader.Failed()) return readFailed(table->reader.Error());
        if (!source.Rewind()) return readFailed(std::strerror(ESPIPE));
    }
    // Read again from the start (a file) or go on (a pipe), holding the
    // records that arrive before a read would wait. The record under the
    // header is record 1, a unit row or the first row.
    if (rewindable) {
        table = std::make_unique<OpenTable>(source);
        if (const Result opened = table->decoded.Open(); !opened) return readFailed(opened.Error());
        openReader(*table);
        if (!ReadTableHeader(table->reader, options, header).result) return readFailed(table->reader.Error());
    }
    std::size_t rowNumber = header.unitRow || header.nextRead ? 1 : 0;
    std::size_t heldBytes = 0;
    auto hold = [&](TableRow&& row) {
        if (IsBlankRecord(row.record)) return;
        if (!rewindable) keeper.Add(row.record, false);
        heldBytes += CellBytes(row.record.cells);
        held.push_back(std::move(row));
    };
    if (header.nextRead) hold(TableRow{std::move(header.next), 1, {}, 0});
    while (!rewindable && !keeper.Fixed() && held.size() < kMaxHeldRecords && heldBytes < options.bytesInFlight) {
        if (!table->reader.HoldsBytes() && source.WouldBlock()) break;
        TableRow row;
        if (!table->reader.Next(row.record, columnCount)) break;
        if (row.record.blank) continue;
        row.number = ++rowNumber;
        hold(std::move(row));
    }
    // A read that failed among the held records ends the table after them.
    const ConventionEvidence& evidence = keeper.Evidence();
    if (evidence.Conflicts()) return refused("the table is refused: " + evidence.ConflictProblem());
    for (TableRow& row : held) row.convention = keeper.Convention();

    for (const std::string& text : header.columns.notices) notice(text);
    if (keeper.Fixed()) {
        const NumberConvention& convention = keeper.Convention();
        notice(std::string("numbers are read with a decimal ") +
               (convention.decimal == NumberMark::Point ? "point and ',' grouping thousands, as --decimal-point says"
                                                        : "comma and '.' grouping thousands, as --decimal-comma says"));
    } else if (const std::string found = evidence.Notice(); !found.empty()) {
        notice(found);
    }

    auto conventionChanged = [&] { notice("from here on, " + keeper.Evidence().Notice()); };
    // From a pipe the evidence grows with the rows that arrive later.
    ConventionKeeper* growing = rewindable || keeper.Fixed() ? nullptr : &keeper;
    return ScreenTableRows(table->reader, &table->decoded, header, held, rowNumber, growing, keeper.Convention(),
                           conventionChanged, displayName, options, out, err, responseOut);
}

}  // namespace vorande
