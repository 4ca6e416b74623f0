#include "cli/run_command.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "cli/batch_pipeline.h"
#include "cli/lake_warnings.h"
#include "cli/lakes_columns.h"
#include "cli/run_lakes_table.h"
#include "cli/run_output.h"
#include "cli/run_target.h"
#include "cli/run_values.h"
#include "cli/shown_text.h"
#include "cli/target_text.h"
#include "input/conversion.h"
#include "input/ecoregion_defaults.h"
#include "io/model_run_file.h"

#ifndef VORANDE_VERSION
#define VORANDE_VERSION "unknown"
#endif

namespace vorande {

const char* const kRunUsage =
    "Usage: vorande-run [--csv] FILE...\n"
    "       vorande-run [--csv] [--separator SEP] [--decimal-comma]\n"
    "                   --lakes TABLE.csv\n"
    "       vorande-run --help | --version\n"
    "  (both forms also take [--values] [--target KIND=VALUE] [--confidence C])\n"
    "\n"
    "Opens each model-run FILE as the Open command of VORANDE does, calculates,\n"
    "and prints the result texts of every run: one JSON object per line, or a\n"
    "CSV row under a header row. A FILE or TABLE.csv of \"-\" is standard input.\n"
    "\n"
    "Options:\n"
    "  --csv              print CSV (RFC 4180, CR LF) with a header row instead\n"
    "  --lakes TABLE.csv  screen every row of a table of lakes (see below)\n"
    "  --separator SEP    the table's cells are separated by SEP: \",\", \";\" or\n"
    "                     \"tab\"; without it the header line tells\n"
    "  --decimal-comma    number cells of the table have a decimal comma (always so\n"
    "                     with a \";\" separator); a cell that could be grouped in\n"
    "                     thousands, such as 2,450 or 2.450,5, is not read\n"
    "  --values           add the model's numbers at full precision (see below)\n"
    "  --target KIND=VALUE\n"
    "                     solve every lake for the phosphorus load that meets a\n"
    "                     goal: tp=20 (predicted TP, ug/L), chla=10 (chlorophyll\n"
    "                     a, ug/L), secchi=2 (Secchi depth, m), tsi=50 (the TP\n"
    "                     index), bloom20=10 (% of the time above 20 ug/L of\n"
    "                     chlorophyll a, Case C)\n"
    "  --confidence C     meet the goal with the prediction's upper bound at C %\n"
    "                     (Secchi depth: its lower bound); without it 50, the\n"
    "                     prediction itself; bloom20 carries the model error\n"
    "  --help             print this help\n"
    "  --version          print the version\n"
    "\n"
    "The lakes table: its header row names input sheet fields, in any order,\n"
    "without regard to case, blanks, spaces or underscores:\n"
    "  LakeName EcoRegion WatAreaText WatAreaUnit SurfAreaText SurfAreaUnit\n"
    "  MeanDepthText MeanDepthUnit ObsTPText ObsTPUnit ObsChlrAText ObsChlrAUnit\n"
    "  ObsSecchiText ObsSecchiUnit AlkalinityText AlkalinityUnit StreamPText\n"
    "  PrecipText EvapText RunoffText AtmosLoadText V1Text V2Text V3Text V4Text\n"
    "  V5Text V6Text V7Text V8Text S1Text S2Text\n"
    "Each row starts from the initial sheet with the defaults of its EcoRegion,\n"
    "then takes its own cells. Units: areas HA, Acres, km2, mi2; depths m, ft;\n"
    "TP and chlorophyll a mg/L, ug/L; alkalinity mg/L, meq/L. A unit text that\n"
    "is not listed leaves the number in the model unit (km2, m, ug/L, meq/L); an\n"
    "ecoregion other than NLF, CHF and WCP takes the NGP defaults; both are\n"
    "warned of. Other columns (a lake's ID, its county) are passed through.\n"
    "Rows whose cells are all empty are skipped. Two more columns set a row's own\n"
    "load target: Target (KIND=VALUE) and Confidence; an empty cell takes\n"
    "--target or --confidence. Without --target and a Target column, a\n"
    "Confidence column is the table's own and passed through.\n"
    "\n"
    "Output keys, in order (CSV columns the same, the grids cell by cell as\n"
    "CompStringGrid.ROW.COLUMN and ChlrStringGrid.ROW.COLUMN):\n"
    "  source             the FILE as given, or TABLE.csv:N for the table's Nth\n"
    "                     record\n"
    "  message            \"\" when the run completed, else the text of its error box\n"
    "  Calculated         true when the run completed\n"
    "  AvgInTPEditBox PhosLoadEditBox CVtpEditBox PhosRetEditBox OutVolEditBox\n"
    "  ResTimeEditBox WatLoadEditBox\n"
    "                     the Output page in model units (ug/L, kg/yr, ug/L, -,\n"
    "                     hm3/yr, years, m/yr)\n"
    "  CompStringGrid     TP, chlorophyll a, Secchi depth: observed, predicted,\n"
    "                     standard error, residual, t-test\n"
    "  ChlrStringGrid     per cent of time above 10, 20, 30, 60 ug/L: observed,\n"
    "                     cases A, B, C\n"
    "  AvgTSIeditBox PhosTSIeditBox ChlrATSIeditBox SecchiTSIeditBox\n"
    "                     the trophic state indices\n"
    "and for the rows of a table:\n"
    "  line               the table's line where the row starts (the header is 1)\n"
    "  LakeName           the row's lake name\n"
    "  field              the field whose text is not a number, when that stopped\n"
    "                     the run; else \"\"\n"
    "  warnings           what was noticed without stopping the run (CSV: one\n"
    "                     cell, joined by \"; \")\n"
    "  columns            the table's other columns, name and text (CSV: each its\n"
    "                     own column, in the table's order)\n"
    "then, with --values, the model's numbers (null where the run did not get as\n"
    "far as showing them; the budget is there once the retention coefficient\n"
    "is; CSV: plain decimals with a point, the shortest that reads back):\n"
    "  out_vol_hm3_yr lake_vol_hm3 wat_load_m_yr res_time_yr phos_load_kg_yr\n"
    "  avg_in_tp_ug_l     outflow (hm3/yr), lake volume (hm3), areal water load\n"
    "                     (m/yr), residence time (years), phosphorus load\n"
    "                     (kg/yr), average inflow TP (ug/L)\n"
    "  cv_tp_ug_l         TP from alkalinity (ug/L); null without an alkalinity\n"
    "  ret_coef           phosphorus retention coefficient (fraction retained)\n"
    "  obs_tp_ug_l pred_tp_ug_l tp_std_error_ug_l resid_ln_tp t_tp\n"
    "  obs_chla_ug_l pred_chla_ug_l chla_std_error_ug_l resid_ln_chla t_chla\n"
    "  obs_secchi_m pred_secchi_m secchi_std_error_m resid_ln_secchi t_secchi\n"
    "                     observed (in model units), predicted, standard error,\n"
    "                     residual ln(observed / predicted) in natural-log units\n"
    "                     (the grid shows it divided by 2.303) and t statistic\n"
    "  obs_exceed_10 obs_exceed_20 obs_exceed_30 obs_exceed_60\n"
    "  case_a_exceed_10 case_a_exceed_20 case_a_exceed_30 case_a_exceed_60\n"
    "  case_b_exceed_10 case_b_exceed_20 case_b_exceed_30 case_b_exceed_60\n"
    "  case_c_exceed_10 case_c_exceed_20 case_c_exceed_30 case_c_exceed_60\n"
    "                     fraction of the time (0 to 1) that chlorophyll a\n"
    "                     exceeds 10, 20, 30, 60 ug/L: observed, cases A, B, C\n"
    "  avg_tsi tp_tsi chla_tsi secchi_tsi\n"
    "                     the trophic state indices, not rounded\n"
    "and last, with a target (--target or a Target column):\n"
    "  target             the goal as given, KIND=VALUE\n"
    "  confidence         the confidence used, % (null for bloom20)\n"
    "  allowable_avg_in_tp_ug_l allowable_phos_load_kg_yr\n"
    "                     the average inflow TP (ug/L) and the load (kg/yr) at\n"
    "                     which the goal is met\n"
    "  phos_load_kg_yr    today's load (kg/yr); with --values, given here only\n"
    "  load_reduction_pct the cut of today's load it needs, % (below 0: room)\n"
    "  allowable_stream_p_ug_l\n"
    "                     the Stream P giving the allowable load (ug/L)\n"
    "  target_message     \"\" when solved with a Stream P, else why not\n"
    "\n"
    "Exit status: 0 when every run completed, 1 when any did not or the table or\n"
    "the output failed, 2 for a usage error. Standard error ends with a summary\n"
    "when a run did not complete or a warning was given.\n";

namespace {

// The first 255 characters of a UTF-8 cell take at most four bytes each.
constexpr std::size_t kCellByteLimit = 4 * kMaxFieldLength;
// A header with more columns, or more bytes, than this is no table of lakes
// (an endless stream without a line end is refused at once).
constexpr std::size_t kMaxColumns = 1000;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Columns that set an option of the command for their row alone; the
// values read are in WorkerState::options, and what a row computes from them
// goes to the output as extra values after everything else. In the order of
// kTargetColumn and kConfidenceColumn.
constexpr std::array<std::string_view, 2> kRowOptionNames = {"Target", "Confidence"};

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

int UsageError(std::ostream& err, const std::string& problem)
{
    // The problem, the synopsis (the usage's lines up to the first blank
    // one) and where to find the rest.
    const std::string_view usage = kRunUsage;
    err << "vorande-run: " << problem << "\n\n"
        << usage.substr(0, usage.find("\n\n") + 1) << "Try \"vorande-run --help\" for the options, columns and keys.\n";
    return kUsageError;
}

std::string Plural(std::size_t count, std::string_view one, std::string_view many)
{
    return GroupedCount(count) + " " + std::string(count == 1 ? one : many);
}

// Lakes run and what came of them, for the closing summary.
struct Tally {
    std::size_t lakes = 0;
    std::size_t notCompleted = 0;
    std::size_t warnings = 0;

    void Add(const Tally& other)
    {
        lakes += other.lakes;
        notCompleted += other.notCompleted;
        warnings += other.warnings;
    }
    int Status() const { return notCompleted == 0 ? kAllCompleted : kSomeNotCompleted; }
    void Summarise(std::ostream& err) const
    {
        if (notCompleted == 0 && warnings == 0) return;
        err << "vorande-run: ";
        if (notCompleted == 0) {
            err << (lakes == 1 ? "the lake completed" : "all " + GroupedCount(lakes) + " lakes completed");
        } else {
            err << GroupedCount(notCompleted) << " of " << Plural(lakes, "lake", "lakes") << " did not complete";
        }
        err << "; " << (warnings == 0 ? "no warnings" : Plural(warnings, "warning", "warnings")) << "\n";
    }
};

void WriteFailed(std::ostream& err, const std::string& cause)
{
    err << "vorande-run: the results could not be written. " << cause << "\n";
}

// The extra values of every line of one invocation: the model's numbers,
// then the load target's fields. A name the target's fields carry
// (phos_load_kg_yr) is left to them, so that no line names a key twice.
struct ExtraBlocks {
    bool values = false;
    bool target = false;
    std::vector<std::size_t> valueIndices;  // into kRunValueNames, in order

    ExtraBlocks(bool withValues, bool withTarget) : values(withValues), target(withTarget)
    {
        if (!values) return;
        const auto& targetNames = LoadTargetFieldNames();
        for (std::size_t k = 0; k < kRunValueCount; ++k)
            if (!target || std::find(targetNames.begin(), targetNames.end(), kRunValueNames[k]) == targetNames.end())
                valueIndices.push_back(k);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const std::size_t k : valueIndices) names.emplace_back(kRunValueNames[k]);
        if (target)
            for (const std::string_view name : LoadTargetFieldNames()) names.emplace_back(name);
        return names;
    }
};

// What a run keeps while its extra values are written, reused from run to run.
struct ExtraScratch {
    std::array<ExtraValue, kRunValueCount> values;
    TargetScratch target;
    std::vector<ExtraValue> extras;
};

// The extra values of a run that has ended; the target cells are a table
// row's ("" for a model-run file).
void FillExtras(const ExtraBlocks& blocks, const LakeState& lake, const CommandTarget& command,
                std::string_view targetCell, std::string_view confidenceCell, ExtraScratch& scratch,
                std::vector<std::string>& warnings)
{
    scratch.extras.clear();
    if (blocks.values) {
        RunValues(lake.run, lake.texts, scratch.values);
        for (const std::size_t k : blocks.valueIndices) scratch.extras.push_back(scratch.values[k]);
    }
    if (blocks.target)
        AppendTargetValues(lake.run, command, targetCell, confidenceCell, scratch.target, scratch.extras, warnings);
}

// A file or table opened for reading: a pipe without a writer reads as empty
// at once, a folder is refused.
std::unique_ptr<FdSource> OpenForReading(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    auto source = std::make_unique<FdSource>(fd, true);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    return source;
}

// ---- the lakes table -----------------------------------------------------------------------------------------------

struct TableRow {
    CsvRecord record;
    std::size_t number = 0;  // its place in the numbering of source
};

// A batch of rows on its way from the table to the output.
struct LakeBatch {
    std::vector<TableRow> rows{kBatchRows};
    std::size_t count = 0;
    std::string output;
    Tally tally;
};

// What one calculating thread keeps from lake to lake.
struct WorkerState {
    LakeState lake;
    std::vector<std::string> warnings;
    std::vector<std::string> passed;   // the passed-through cells, in the table's order
    std::vector<std::string> options;  // the per-row option cells, by option
    std::string source;
    std::string cell;
    ExtraScratch extra;
};

class TableScreen {
public:
    TableScreen(const std::string& displayName, const TableOptions& options, const TableColumns& columns,
                const OutputLayout& layout, const ExtraBlocks& extras)
        : name_(displayName), options_(options), columns_(columns), layout_(layout), extras_(extras)
    {
    }

    void Screen(const TableRow& row, WorkerState& state, LakeBatch& batch) const
    {
        LakeState& lake = state.lake;
        lake = LakeState{};
        state.warnings.clear();
        state.passed.assign(columns_.passThroughNames.size(), std::string());
        state.options.assign(kRowOptionNames.size(), std::string());
        std::string_view field;
        std::string message;
        bool completed = false;
        const CsvRecord& record = row.record;
        if (record.unclosedQuote) {
            message = "A quote in this row is never closed: lines " + std::to_string(record.line) + " to " +
                      std::to_string(record.lastLine) + " of the table are read as its cell";
        } else if (record.cellCount != columns_.columns.size()) {
            message = "The row has " + std::to_string(record.cellCount) + " fields but the header names " +
                      std::to_string(columns_.columns.size());
        }
        // Even a row that cannot run shows its name and passed-through cells.
        FillSheet(record, state);
        if (message.empty()) {
            AddSheetWarnings(lake.sheet, state.warnings);
            const RunOutcome outcome = lake.Calculate();
            message = outcome.message;
            completed = outcome.end == RunEnd::Calculated;
            if (outcome.end == RunEnd::InputError) field = FailedField(lake.sheet);
            if (outcome.end == RunEnd::Calculated) AddOutflowWarning(lake.run, state.warnings);
            if (outcome.end == RunEnd::Fault) {
                // The budget may have been formed from every input: see
                // whether it had an outflow.
                ModelRun converted;
                try {
                    if (ConvertInputSheet(lake.sheet, converted)) AddOutflowWarning(converted, state.warnings);
                } catch (const ArithmeticFault&) {
                }
            }
        }
        state.source = name_;
        state.source += ':';
        state.source += std::to_string(row.number);
        if (extras_.values || extras_.target)
            FillExtras(extras_, lake, options_.target, state.options[kTargetColumn], state.options[kConfidenceColumn],
                       state.extra, state.warnings);
        const RowDetails details{record.line,    lake.sheet.LakeName, field,
                                 state.warnings, state.passed,        state.extra.extras};
        const RunRecord output{state.source, message, lake.run.Calculated, lake.texts, &details};
        if (options_.csv) {
            AppendCsvRow(batch.output, layout_, output);
        } else {
            AppendJsonLine(batch.output, layout_, output);
        }
        ++batch.tally.lakes;
        if (!completed) ++batch.tally.notCompleted;
        batch.tally.warnings += state.warnings.size();
    }

private:
    // The ecoregion first, as typed into its box: its defaults, then the
    // row's own calibration texts over them.
    void FillSheet(const CsvRecord& record, WorkerState& state) const
    {
        InputSheet& sheet = state.lake.sheet;
        const std::size_t cells = std::min(record.cells.size(), columns_.columns.size());
        if (columns_.ecoRegionColumn < cells) {
            sheet.EcoRegion = DecodeFieldText(record.cells[columns_.ecoRegionColumn]);
            ApplyEcoRegionDefaults(sheet);
        }
        std::size_t passed = 0;
        for (std::size_t column = 0; column < cells; ++column) {
            const TableColumn& role = columns_.columns[column];
            if (role.role == ColumnRole::PassThrough) {
                state.passed[passed++] = DecodeFieldText(record.cells[column]);
                continue;
            }
            if (role.role == ColumnRole::Option) {
                state.options[role.index] = DecodeFieldText(record.cells[column]);
                continue;
            }
            if (role.role != ColumnRole::Field || column == columns_.ecoRegionColumn) continue;
            std::string& text = sheet.Field(role.index);
            text = DecodeFieldText(record.cells[column]);
            if (options_.decimalComma && IsNumberField(role.index) && DecimalCommaCell(text))
                state.warnings.push_back(std::string(InputSheet::FieldName(role.index)) + " '" + ShownText(text) +
                                         "' is not read: its comma could be a decimal point or a thousands separator");
        }
    }

    const std::string& name_;
    const TableOptions& options_;
    const TableColumns& columns_;
    const OutputLayout& layout_;
    const ExtraBlocks& extras_;
};

bool AllCellsEmpty(const CsvRecord& record)
{
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](const std::string& cell) { return cell.find_first_not_of(" \t") == std::string::npos; });
}

}  // namespace

int ScreenLakesTable(ByteSource& source, const std::string& displayName, const TableOptions& options, ResultSink& out,
                     std::ostream& err)
{
    const std::string shownName = ShownQuoted(displayName);
    auto readFailed = [&](const CsvReader& reader) {
        err << "vorande-run: Cannot read file " << shownName << ". " << reader.Error() << "\n";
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

    CsvRecord header;
    bool haveHeader = false;
    while ((haveHeader = reader.Next(header, kMaxColumns + 1, kMaxHeaderBytes)) && header.blank) {
    }
    if (reader.Failed()) return readFailed(reader);
    if (!haveHeader) return UsageError(err, ShownText(displayName) + ": the table has no header row");
    if (header.tooLong)
        return UsageError(err, ShownText(displayName) + ": the header row is longer than " +
                                   GroupedCount(kMaxHeaderBytes) + " bytes");
    if (header.unclosedQuote)
        return UsageError(err, ShownText(displayName) + ": a quote in the header row is never closed");
    if (header.cellCount > kMaxColumns)
        return UsageError(
            err, ShownText(displayName) + ": the header row has more than " + GroupedCount(kMaxColumns) + " columns");
    TableColumns columns;
    std::string problem = ReadTableColumns(header.cells, kRowOptionNames, columns);
    const bool targetColumn =
        problem.empty() && std::any_of(columns.columns.begin(), columns.columns.end(), [](const TableColumn& column) {
            return column.role == ColumnRole::Option && column.index == kTargetColumn;
        });
    const bool withTarget = options.target.target.has_value() || targetColumn;
    // Without a target the table is read as it always was: a Confidence
    // column of the programme's own is passed through.
    if (!withTarget) problem = ReadTableColumns(header.cells, {}, columns);
    if (problem.empty() && !withTarget && options.target.confidence)
        return UsageError(
            err, ShownText(displayName) + ": --confidence needs a target: --target, or a Target column in the table");
    if (!problem.empty()) {
        // A table none of whose columns is a field: most likely another
        // separator or a sheet of another program; name what is looked for.
        std::string hint;
        if (problem.starts_with("no column")) hint = " (LakeName, EcoRegion, WatAreaText, ...; see --help)";
        return UsageError(err, ShownText(displayName) + ": " + problem + hint);
    }

    const ExtraBlocks extras(options.values, withTarget);
    OutputLayout layout;
    layout.tableRows = true;
    layout.columnNames = columns.passThroughNames;
    layout.extraNames = extras.Names();
    if (!columns.passThroughNames.empty()) {
        err << "vorande-run: " << ShownText(displayName) << ": passed through, not read as input: ";
        for (std::size_t k = 0; k < columns.passThroughNames.size(); ++k)
            err << (k > 0 ? ", " : "") << ShownQuoted(columns.passThroughNames[k]);
        err << "\n";
    }
    std::string error;
    if (options.csv) {
        std::string headerLine;
        AppendCsvHeader(headerLine, layout);
        if (!out.Write(headerLine, error)) {
            WriteFailed(err, error);
            return kSomeNotCompleted;
        }
    }

    const std::size_t workers = options.threads > 0 ? options.threads : UsableCores();
    BatchPipeline pipeline(kBatchesPerWorker * workers + 2, workers);
    std::vector<LakeBatch> batches(pipeline.Slots());
    std::vector<WorkerState> states(pipeline.Workers());
    const TableScreen screen(displayName, tableOptions, columns, layout, extras);
    std::size_t rowNumber = 0;
    bool tableEnded = false;
    Tally tally;

    auto produce = [&](std::size_t slot) {
        LakeBatch& batch = batches[slot];
        batch.count = 0;
        while (!tableEnded && batch.count < kBatchRows) {
            TableRow& row = batch.rows[batch.count];
            if (!reader.Next(row.record, columns.columns.size())) {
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
        batch.tally = Tally{};
        for (std::size_t i = 0; i < batch.count; ++i) screen.Screen(batch.rows[i], states[worker], batch);
    };
    auto consume = [&](std::size_t slot) {
        tally.Add(batches[slot].tally);
        return out.Write(batches[slot].output, error);
    };
    if (!pipeline.Run(produce, process, consume)) {
        WriteFailed(err, error);
        return kSomeNotCompleted;
    }
    if (reader.Failed()) {
        readFailed(reader);
        tally.Summarise(err);
        return kSomeNotCompleted;
    }
    tally.Summarise(err);
    return tally.Status();
}

namespace {

// ---- model-run files -----------------------------------------------------------------------------------------------

struct CommandLine {
    bool csv = false;
    bool help = false;
    bool version = false;
    TableOptions table;
    bool tableOptionGiven = false;
    std::optional<std::string> lakes;
    std::vector<std::string> files;
};

// Reads and calculates one model-run file and writes its line; false when
// the line could not be written.
// How the lines of model-run files are written, the same for every file.
struct FileOutput {
    bool csv = false;
    const CommandTarget& target;
    const ExtraBlocks& extras;
    OutputLayout layout;
    ExtraScratch scratch;
};

bool RunFile(const std::string& path, ByteSource& standardInput, FileOutput& output, ResultSink& out, std::ostream& err,
             Tally& tally, std::string& line, std::string& error)
{
    LakeState lake;
    std::string message;
    bool completed = false;
    ReadResult read;
    if (path == "-") {
        read = ReadModelRun(standardInput, path, SheetSink(lake.sheet));
    } else {
        read = ReadModelRunFile(path, SheetSink(lake.sheet));
    }
    std::vector<std::string> warnings;
    std::string_view field;
    if (read.end != ReadEnd::Complete) {
        message = read.message;
    } else {
        AddSheetWarnings(lake.sheet, warnings);
        const RunOutcome outcome = lake.Calculate();
        message = outcome.message;
        completed = outcome.end == RunEnd::Calculated;
        if (outcome.end == RunEnd::InputError) field = FailedField(lake.sheet);
        if (completed) AddOutflowWarning(lake.run, warnings);
    }
    if (output.extras.values || output.extras.target)
        FillExtras(output.extras, lake, output.target, "", "", output.scratch, warnings);
    // A model-run file's line stays as it always was; what was noticed goes
    // to standard error.
    for (const std::string& warning : warnings) err << "vorande-run: " << ShownText(path) << ": " << warning << "\n";
    if (!field.empty())
        err << "vorande-run: " << ShownText(path) << ": " << field << " "
            << ShownQuoted(lake.sheet.Field(InputSheet::FieldIndex(field))) << " is not a number\n";
    ++tally.lakes;
    if (!completed) ++tally.notCompleted;
    tally.warnings += warnings.size();

    line.clear();
    // The extra values alone, after today's keys.
    const RowDetails extras{0, {}, {}, {}, {}, output.scratch.extras};
    const RunRecord record{path, message, lake.run.Calculated, lake.texts, &extras};
    if (output.csv) {
        AppendCsvRow(line, output.layout, record);
    } else {
        AppendJsonLine(line, output.layout, record);
    }
    return out.Write(line, error);
}

// The separator named on the command line, or 0.
char SeparatorNamed(std::string_view name)
{
    if (name == "," || name == "comma") return ',';
    if (name == ";" || name == "semicolon") return ';';
    if (name == "tab" || name == "\t") return '\t';
    return 0;
}

}  // namespace

RunOutcome LakeState::Calculate()
{
    ModelContext context{run, texts, separators};
    return RunModel(sheet, context);
}

int RunCommand(const std::vector<std::string>& arguments, ResultSink& out, std::ostream& err, ByteSource& standardInput)
{
    CommandLine command;
    bool options = true;
    // An option's value, given as "--name VALUE" or "--name=VALUE".
    auto value = [&](std::size_t& i, std::string_view name, std::optional<std::string>& into) -> std::string {
        const std::string& argument = arguments[i];
        if (into) return std::string(name) + " is given twice";
        if (argument.size() > name.size()) {
            into = argument.substr(name.size() + 1);
        } else if (i + 1 < arguments.size()) {
            into = arguments[++i];
        } else {
            return std::string(name) + (name == "--lakes" ? " needs the name of a table" : " needs a value");
        }
        return "";
    };
    auto isOption = [&](const std::string& argument, std::string_view name) {
        return argument == name ||
               (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=');
    };
    std::optional<std::string> separator;
    std::optional<std::string> target;
    std::optional<std::string> confidence;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            command.help = true;
        } else if (options && argument == "--version") {
            command.version = true;
        } else if (options && argument == "--csv") {
            command.csv = true;
        } else if (options && argument == "--values") {
            command.table.values = true;
        } else if (options && isOption(argument, "--target")) {
            const std::string problem = value(i, "--target", target);
            if (!problem.empty()) return UsageError(err, problem);
            const ParsedTarget parsed = ReadTargetText(*target);
            if (!parsed.target) return UsageError(err, "--" + ShownText(parsed.problem));
            command.table.target.text = *target;
            command.table.target.target = parsed.target;
        } else if (options && isOption(argument, "--confidence")) {
            const std::string problem = value(i, "--confidence", confidence);
            if (!problem.empty()) return UsageError(err, problem);
            const ParsedConfidence parsed = ParseConfidenceText(*confidence);
            if (!parsed.confidence) return UsageError(err, "--" + ShownText(parsed.problem));
            command.table.target.confidenceText = *confidence;
            command.table.target.confidence = parsed.confidence;
        } else if (options && argument == "--decimal-comma") {
            command.table.decimalComma = true;
            command.tableOptionGiven = true;
        } else if (options && isOption(argument, "--lakes")) {
            const std::string problem = value(i, "--lakes", command.lakes);
            if (!problem.empty()) return UsageError(err, problem);
        } else if (options && isOption(argument, "--separator")) {
            const std::string problem = value(i, "--separator", separator);
            if (!problem.empty()) return UsageError(err, problem);
            command.table.separator = SeparatorNamed(*separator);
            if (command.table.separator == 0)
                return UsageError(err, "--separator takes \",\", \";\" or \"tab\", not " + ShownQuoted(*separator));
            command.tableOptionGiven = true;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return UsageError(err, "unknown option " + ShownQuoted(argument));
        } else {
            command.files.push_back(argument);
        }
    }
    std::string error;
    if (command.help || command.version) {
        const std::string text = command.help ? kRunUsage : "vorande-run " VORANDE_VERSION "\n";
        if (!out.Write(text, error)) {
            WriteFailed(err, error);
            return kSomeNotCompleted;
        }
        return kAllCompleted;
    }
    if (command.lakes && !command.files.empty())
        return UsageError(err, "a lakes table and model-run files cannot be given together");
    if (!command.lakes && command.files.empty()) return UsageError(err, "no model-run file given");
    if (!command.lakes && command.tableOptionGiven)
        return UsageError(err, "--separator and --decimal-comma apply only to a lakes table");
    if (std::count(command.files.begin(), command.files.end(), "-") > 1)
        return UsageError(err, "standard input (\"-\") can be read only once");

    if (command.lakes) {
        command.table.csv = command.csv;
        const std::string& path = *command.lakes;
        if (path == "-") return ScreenLakesTable(standardInput, path, command.table, out, err);
        std::string cause;
        const std::unique_ptr<FdSource> source = OpenForReading(path, cause);
        if (!source) {
            err << "vorande-run: Cannot open file " << ShownQuoted(path) << ". " << cause << "\n";
            return kSomeNotCompleted;
        }
        return ScreenLakesTable(*source, path, command.table, out, err);
    }

    const CommandTarget& commandTarget = command.table.target;
    if (commandTarget.confidence && !commandTarget.target)
        return UsageError(err, "--confidence needs a target: --target, or a Target column in a lakes table");
    const ExtraBlocks extras(command.table.values, commandTarget.target.has_value());
    FileOutput output{command.csv, commandTarget, extras, {}, {}};
    output.layout.extraNames = extras.Names();
    std::string header;
    AppendCsvHeader(header, output.layout);
    if (command.csv && !out.Write(header, error)) {
        WriteFailed(err, error);
        return kSomeNotCompleted;
    }
    Tally tally;
    std::string line;
    for (const std::string& file : command.files)
        if (!RunFile(file, standardInput, output, out, err, tally, line, error)) {
            WriteFailed(err, error);
            return kSomeNotCompleted;
        }
    tally.Summarise(err);
    return tally.Status();
}

}  // namespace vorande
