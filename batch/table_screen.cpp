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
#include "batch/row_feed.h"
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

// Rows are calculated in batches of at most kBatchRows (batch/row_feed.h),
// this many batches per thread in flight at a time, and fewer rows to a
// batch where they are wide (BatchPipeline shares the bytes in flight among
// the batches).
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
                const LakeLines& lines,
                const std::function<void(std::size_t, const LakeScreening&)>* lakeScreened = nullptr)
        : name_(WellFormedUtf8(displayName)),
          columns_(columns),
          sources_(sources),
          lines_(lines),
          lakeScreened_(lakeScreened != nullptr && *lakeScreened ? lakeScreened : nullptr)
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
        if (lakeScreened_ != nullptr) (*lakeScreened_)(row.record.line, lake.lake);
    }

private:
    // Where the row has load sources, they form its Stream P when the lake
    // is screened; returns why they cannot, or "".
    std::string ReadSources(const TableRow& table, LakeScratch& scratch) const
    {
        const CsvRecord& record = table.record;
        RowSources row = ReadRowSources(sources_, record.cells, table.convention, scratch.lake.sheet.EcoRegion);
        if (std::string problem = RowSourcesProblem(row, record.cells, streamPColumn_); !problem.empty())
            return problem;
        if (row.sources.empty()) return "";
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
    const std::function<void(std::size_t, const LakeScreening&)>* lakeScreened_;
    std::size_t streamPColumn_ = TableColumns::kNone;
};

// Where a table's lines go, its response's CSV rows (where there is a
// file for them) and its messages.
struct TableOutput {
    ResultSink& out;
    std::ostream& err;
    ResultSink* responseOut;
};

// What is said of a table that cannot be screened, each giving the exit
// status; nothing is written for it.
struct TableMessages {
    const std::string& displayName;
    std::string shown;
    std::ostream& err;

    void Notice(const std::string& text) const { err << "vorande-run: " << shown << ": " << text << "\n"; }
    int Refused(const std::string& problem) const
    {
        Notice(problem);
        return kSomeNotCompleted;
    }
    int ReadFailed(const std::string& cause) const
    {
        err << "vorande-run: Cannot read file " << ShownQuoted(displayName) << ". " << cause << "\n";
        return kSomeNotCompleted;
    }
    int Usage(const std::string& problem) const { return UsageError(err, shown + ": " + problem); }
};

// Screens the feed's rows in batches on a crew of threads and writes their
// lines in order; the first failed write stops it.
Result ScreenRows(RowFeed& feed, const TableScreen& screen, const TableOptions& options, const TableOutput& output,
                  Tally& tally)
{
    const std::size_t workers = options.threads > 0 ? options.threads : UsableCores();
    BatchPipeline pipeline(kBatchesPerWorker * workers + 2, workers, options.bytesInFlight);
    std::vector<LakeBatch> batches(pipeline.Slots());
    std::vector<RowScratch> states(pipeline.Workers());
    BatchProducer producer(feed, pipeline);
    auto produce = [&](std::size_t slot) { return producer.Fill(batches[slot]); };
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
        if (output.responseOut != nullptr) written = output.responseOut->Write(batch.responseOutput);
        if (written) written = output.out.Write(batch.output);
        for (std::string* lines : {&batch.output, &batch.responseOutput})
            if (lines->capacity() > keptLines) std::string().swap(*lines);
        return written;
    };
    return pipeline.Run(produce, process, consume);
}

// The output's header lines, and how each lake's lines are laid out.
struct OutputStart {
    ExtraBlocks extras;
    OutputLayout layout;
    int status = kAllCompleted;  // the exit status of a failed write
};

OutputStart WriteOutputHeaders(const TableHeader& header, const TableOptions& options, const TableOutput& output)
{
    OutputStart start{
        ExtraBlocks(options.values, header.withTarget, options.responsePoints, options.csv, &options.target), {}};
    start.extras.sources = &header.sources;
    start.extras.chanceEveryGoal = header.targetColumn;
    start.layout = OutputLayout{
        true, header.columns.passThroughNames, start.extras.Names(), true, options.csvStyle, options.records};
    if (options.layoutSeen != nullptr) *options.layoutSeen = start.layout;
    if (options.csv && !options.records) {
        std::string headerLine;
        AppendCsvHeader(headerLine, start.layout);
        if (const Result written = output.out.Write(headerLine); !written)
            start.status = WriteFailed(output.err, written);
    }
    if (start.status == kAllCompleted && output.responseOut != nullptr) {
        std::string headerLine;
        AppendResponseCsvHeader(headerLine, options.csvStyle);
        if (const Result written = output.responseOut->Write(headerLine); !written)
            start.status = WriteFailed(output.err, written);
    }
    return start;
}

// Writes the output's header lines, then screens the feed's rows and writes
// their lines.
int ScreenTableRows(RowFeed& feed, const TableHeader& header, const std::string& displayName,
                    const TableOptions& options, const TableOutput& output)
{
    const OutputStart start = WriteOutputHeaders(header, options, output);
    if (start.status != kAllCompleted) return start.status;
    // A table's lake may lack any observation: it is screened all the same.
    const LakeLines lines{start.layout,
                          start.extras,
                          options.target,
                          options.csv,
                          true,
                          Observations::MayBeMissing,
                          options.pictures,
                          output.responseOut != nullptr};
    const TableScreen screen(displayName, header.columns, header.sources, lines, &options.lakeScreened);
    Tally tally;
    const Result screened = ScreenRows(feed, screen, options, output, tally);
    if (!screened) return WriteFailed(output.err, screened);
    if (feed.reader.Failed()) {
        output.err << "vorande-run: Cannot read file " << ShownQuoted(displayName) << ". " << feed.reader.Error()
                   << "\n";
        tally.Summarise(output.err);
        return kSomeNotCompleted;
    }
    tally.Summarise(output.err);
    if (output.responseOut != nullptr) output.responseOut->Ended();
    return tally.Status();
}

// The bytes of a workbook, read whole (within its bound); none after a
// failure, told on err with its exit status in status.
std::optional<std::string> ReadWorkbookBytes(TableSource& source, const TableMessages& messages, int& status)
{
    std::string bytes;
    std::string error;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + (std::size_t{1} << 20));
        const long got = source.Read(bytes.data() + had, bytes.size() - had, error);
        if (got < 0) {
            status = messages.ReadFailed(error);
            return std::nullopt;
        }
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) return bytes;
        if (bytes.size() > kMaxWorkbookFileBytes) {
            status = messages.Refused("the workbook is larger than " + ByteCount(kMaxWorkbookFileBytes) +
                                      ", the most that is read; save its sheet as CSV (UTF-8)");
            return std::nullopt;
        }
    }
}

// A workbook's sheet screened: read whole into memory (within its bound),
// its sheet chosen, its header read, its numbers taken as they are stored.
int ScreenWorkbook(TableSource& source, const TableOptions& options, const TableMessages& messages,
                   const TableOutput& output)
{
    if (options.decimalMark == NumberMark::Comma)
        return messages.Usage(
            "--decimal-comma reads the numbers of a text table; a workbook stores its numbers as numbers, with no "
            "decimal mark to decide");
    int status = kAllCompleted;
    std::optional<std::string> bytes = ReadWorkbookBytes(source, messages, status);
    if (!bytes) return status;
    WorkbookRecords workbook(kCellByteLimit);
    const Result opened = workbook.Open(*std::move(bytes), options.sheet);
    if (options.sheetsSeen != nullptr) *options.sheetsSeen = workbook.SheetNames();
    if (!opened) return messages.Refused(opened.Error());
    TableHeader header;
    if (const TableProblem read = ReadTableHeader(workbook, options, header); !read.result) {
        if (workbook.Failed()) return messages.ReadFailed(workbook.Error());
        if (read.usage) return messages.Usage(read.result.Error());
        return messages.Refused(read.result.Error());
    }
    const std::vector<std::string>& sheets = workbook.SheetNames();
    std::string sheet = "sheet " + ShownQuoted(sheets[workbook.SheetIndex()]) + " is read";
    if (sheets.size() > 1)
        sheet += " (" + std::to_string(workbook.SheetIndex() + 1) + " of " + std::to_string(sheets.size()) +
                 (options.sheet ? std::string(")") : "; " + std::string(kOtherSheetHint) + ")");
    messages.Notice(sheet);
    for (const std::string& text : header.columns.notices) messages.Notice(text);
    // The numbers are the doubles the workbook stores, written with a '.'
    // decimal and no grouping; a number typed as text is read so too (with
    // --decimal-point, ',' groups its thousands).
    RowFeed feed(workbook, nullptr, header.columns.columns.size());
    feed.convention = options.decimalMark == NumberMark::Point ? ConventionOfOption(NumberMark::Point)
                                                               : NumberConvention{NumberMark::Point, NumberMark::None};
    messages.Notice(
        "numbers are read as the workbook stores them, with no decimal mark to decide (a number typed as text "
        "is read with a decimal point" +
        std::string(options.decimalMark == NumberMark::Point ? " and ',' grouping thousands, as --decimal-point says)"
                                                             : ")"));
    // The record under the header, read with it: a unit row, or the first row.
    feed.rowNumber = header.unitRow || header.nextRead ? 1 : 0;
    if (header.nextRead && !IsBlankRecord(header.next))
        feed.held.push_back(TableRow{std::move(header.next), 1, feed.convention, 0});
    return ScreenTableRows(feed, header, messages.displayName, options, output);
}

// A text table read from its start: its bytes decoded, its separator set by
// the option or found, its header read. Every reading of a text table starts
// here, the first and the one after a rewind.
struct OpenTable {
    explicit OpenTable(TableSource& source) : decoded(source), reader(decoded, kCellByteLimit) {}
    DecodedTableSource decoded;
    CsvReader reader;
    TableHeader header;
    // The exit status of a table that cannot be read so, told on err.
    std::optional<int> refusal;
};

// Opens the table at its start and, unless it is a workbook (screened by
// ScreenWorkbook from the decoded bytes), reads its header.
std::unique_ptr<OpenTable> OpenTextTable(TableSource& source, const TableOptions& options,
                                         const TableMessages& messages)
{
    auto table = std::make_unique<OpenTable>(source);
    auto refuse = [&](int status) {
        table->refusal = status;
        return std::move(table);
    };
    if (const Result opened = table->decoded.Open(); !opened) return refuse(messages.ReadFailed(opened.Error()));
    if (table->decoded.Encoding() == TableEncoding::CompoundFile) {
        messages.err << "vorande-run: " << messages.shown
                     << " is an .xls workbook, or one saved with a password, which is not read: save it without a "
                        "password as .xlsx, .ods or CSV (UTF-8)\n";
        return refuse(kSomeNotCompleted);
    }
    if (table->decoded.Encoding() == TableEncoding::Workbook) return table;
    if (options.sheet)
        return refuse(messages.Usage("--sheet chooses a sheet of a workbook (.xlsx, .ods), and this is a text table"));
    if (options.separator != 0) {
        table->reader.SetSeparator(options.separator);
    } else {
        table->reader.DetectSeparator();
    }
    if (table->reader.Failed()) return refuse(messages.ReadFailed(table->reader.Error()));
    if (const TableProblem read = ReadTableHeader(table->reader, options, table->header); !read.result) {
        if (table->reader.Failed()) return refuse(messages.ReadFailed(table->reader.Error()));
        if (read.usage) return refuse(messages.Usage(read.result.Error()));
        return refuse(messages.Refused(read.result.Error()));
    }
    return table;
}

// The records after the header, read to the end of the table into the
// convention's evidence; the exit status of a read that failed.
std::optional<int> GatherConvention(OpenTable& table, ConventionKeeper& keeper, const TableMessages& messages)
{
    if (table.header.nextRead && !IsBlankRecord(table.header.next)) keeper.Add(table.header.next, false);
    CsvRecord record;
    const std::size_t columnCount = table.header.columns.columns.size();
    while (table.reader.Next(record, columnCount))
        if (!record.blank && !IsBlankRecord(record)) keeper.Add(record, false);
    if (table.reader.Failed()) return messages.ReadFailed(table.reader.Error());
    return std::nullopt;
}

// From a pipe, the records that arrive before a read would wait are held
// (within the bounds) and give the convention's first evidence. The record
// under the header is record 1, a unit row or the first row.
void HoldFirstRows(OpenTable& table, TableSource& source, bool fromPipe, const TableOptions& options,
                   ConventionKeeper& keeper, RowFeed& feed)
{
    TableHeader& header = table.header;
    feed.rowNumber = header.unitRow || header.nextRead ? 1 : 0;
    std::size_t heldBytes = 0;
    auto hold = [&](TableRow&& row) {
        if (IsBlankRecord(row.record)) return;
        if (fromPipe) keeper.Add(row.record, false);
        heldBytes += CellBytes(row.record.cells);
        feed.held.push_back(std::move(row));
    };
    if (header.nextRead) hold(TableRow{std::move(header.next), 1, {}, 0});
    while (fromPipe && !keeper.Fixed() && feed.held.size() < kMaxHeldRecords && heldBytes < options.bytesInFlight) {
        if (!table.reader.HoldsBytes() && source.WouldBlock()) break;
        TableRow row;
        if (!table.reader.Next(row.record, feed.columnCount)) break;
        if (row.record.blank) continue;
        row.number = ++feed.rowNumber;
        hold(std::move(row));
    }
}

// The notices of the table's columns and of its number convention.
void NoticeConvention(const TableHeader& header, const ConventionKeeper& keeper, const TableMessages& messages)
{
    for (const std::string& text : header.columns.notices) messages.Notice(text);
    if (keeper.Fixed()) {
        const NumberConvention& convention = keeper.Convention();
        messages.Notice(std::string("numbers are read with a decimal ") +
                        (convention.decimal == NumberMark::Point
                             ? "point and ',' grouping thousands, as --decimal-point says"
                             : "comma and '.' grouping thousands, as --decimal-comma says"));
    } else if (const std::string found = keeper.Evidence().Notice(); !found.empty()) {
        messages.Notice(found);
    }
}

}  // namespace

int ScreenLakesTable(TableSource& source, const std::string& displayName, const TableOptions& options, ResultSink& out,
                     std::ostream& err, ResultSink* responseOut)
{
    const TableMessages messages{displayName, ShownText(displayName), err};
    const TableOutput output{out, err, responseOut};
    // Asked before anything is read, where going back to the start moves
    // nothing: whether the table can be read a second time.
    const bool canRewind = source.Rewind();
    std::unique_ptr<OpenTable> table = OpenTextTable(source, options, messages);
    if (table->refusal) return *table->refusal;
    if (table->decoded.Encoding() == TableEncoding::Workbook)
        return ScreenWorkbook(table->decoded, options, messages, output);

    // The number convention: from the option, or from the cells, over the
    // whole table when it can be read twice (then read again from its
    // start), else over what has arrived.
    ConventionKeeper keeper(table->header.columns, options.decimalMark);
    const bool rewindable = !keeper.Fixed() && canRewind;
    if (rewindable) {
        if (const std::optional<int> failed = GatherConvention(*table, keeper, messages)) return *failed;
        if (!source.Rewind()) return messages.ReadFailed(std::strerror(ESPIPE));
        table = OpenTextTable(source, options, messages);
        if (table->refusal) return *table->refusal;
    }
    RowFeed feed(table->reader, &table->decoded, table->header.columns.columns.size());
    HoldFirstRows(*table, source, !rewindable, options, keeper, feed);
    // A read that failed among the held records ends the table after them.
    const ConventionEvidence& evidence = keeper.Evidence();
    if (evidence.Conflicts()) return messages.Refused("the table is refused: " + evidence.ConflictProblem());
    for (TableRow& row : feed.held) row.convention = keeper.Convention();
    NoticeConvention(table->header, keeper, messages);
    feed.convention = keeper.Convention();
    feed.conventionChanged = [&] { messages.Notice("from here on, " + keeper.Evidence().Notice()); };
    // From a pipe the evidence grows with the rows that arrive later.
    feed.growing = rewindable || keeper.Fixed() ? nullptr : &keeper;
    return ScreenTableRows(feed, table->header, displayName, options, output);
}

}  // namespace vorande
