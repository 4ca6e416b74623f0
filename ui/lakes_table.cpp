/*
 * Turns a goal and a table's bytes into the rows, notices and status that the lakes window shows.
 * The goal is first written as vorande-run's arguments and read back by its own parser, so window
 * and command screen with the same options. Screening reads through a source that can be stopped;
 * finished records become rows in one list while the calculating threads drop their input sheets
 * in another under a lock, and the two are joined by line number afterwards. Saving runs the
 * screening again from the same bytes, this time into a file that is committed last.
 */
#include "ui/lakes_table.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "batch/command_line.h"
#include "batch/run_streams.h"
#include "batch/run_target.h"
#include "batch/screened_table.h"
#include "table/shown_text.h"
#include "table/table_source.h"
#include "ui/load_target_dialog.h"

namespace vorande {
namespace {

// Marks a number the screening does not have. NaN compares unequal even to itself, so test for it
// with std::isnan, not with ==.
constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// The CSV columns each kept number and text is read from.
constexpr std::array<const char*, kLakeNumberCount> kNumberColumns = {"avg_tsi",
                                                                      "tp_tsi",
                                                                      "chla_tsi",
                                                                      "secchi_tsi",
                                                                      "obs_tp_ug_l",
                                                                      "pred_tp_ug_l",
                                                                      "obs_chla_ug_l",
                                                                      "pred_chla_ug_l",
                                                                      "obs_secchi_m",
                                                                      "pred_secchi_m",
                                                                      "allowable_phos_load_kg_yr",
                                                                      "load_reduction_pct"};
// Entry k fills LakeRow::shown[k], so the pairing is by position alone. Too few names would still
// compile and leave null pointers at the end, from which the lookup in RowColumns cannot build a
// string_view.
constexpr std::array<const char*, kLakeShownCount> kShownColumns = {
    "AvgTSIeditBox",      "PhosTSIeditBox",     "ChlrATSIeditBox",    "SecchiTSIeditBox",   "CompStringGrid.1.1",
    "CompStringGrid.1.2", "CompStringGrid.2.1", "CompStringGrid.2.2", "CompStringGrid.3.1", "CompStringGrid.3.2"};

constexpr std::string_view kCommandPrefix = "vorande-run: ";
// The window's words for how another sheet of a workbook is read.
constexpr std::string_view kWindowSheetHint = "choose another in the Sheet box";

// Where each value of a row is, in the columns of the screening's records.
struct RowColumns {
    // Larger than the size of a record, so the one test k >= cells.size() in TextAt and NumberAt
    // covers both a column that does not exist and a record that is too short.
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::array<std::size_t, kLakeNumberCount> numbers;
    std::array<std::size_t, kLakeShownCount> shown;
    std::size_t line = kNone, calculated = kNone, name = kNone, ecoRegion = kNone, notSampled = kNone, message = kNone,
                targetMessage = kNone;

    // Looks the names up once so that each record is read by position. Nothing of columns is kept
    // but those positions, so the argument may be a temporary.
    explicit RowColumns(const std::vector<OutputColumn>& columns)
    {
        numbers.fill(kNone);
        shown.fill(kNone);
        std::unordered_map<std::string_view, std::size_t> at;
        // emplace leaves an existing key alone: of two columns with the same name, the first is
        // the one read.
        for (std::size_t k = 0; k < columns.size(); ++k) at.emplace(columns[k].name, k);
        auto find = [&at](std::string_view name) {
            const auto found = at.find(name);
            return found == at.end() ? kNone : found->second;
        };
        for (std::size_t k = 0; k < kLakeNumberCount; ++k) numbers[k] = find(kNumberColumns[k]);
        for (std::size_t k = 0; k < kLakeShownCount; ++k) shown[k] = find(kShownColumns[k]);
        line = find("line");
        calculated = find("Calculated");
        name = find("LakeName");
        ecoRegion = find("eco_region");
        notSampled = find("not_sampled");
        message = find("message");
        targetMessage = find("target_message");
    }
};

// A missing column, or a cell of another kind, reads as "". The text is copied, so the row does
// not depend on the cells once it is built.
std::string TextAt(std::span<const CellValue> cells, std::size_t k)
{
    if (k >= cells.size() || cells[k].kind != CellValue::Kind::Text) return {};
    return std::string(cells[k].text);
}

// The counterpart of TextAt for numbers: a missing column or a cell that is not a number gives
// NaN, not 0, which could pass for a real result.
double NumberAt(std::span<const CellValue> cells, std::size_t k)
{
    if (k >= cells.size() || cells[k].kind != CellValue::Kind::Number) return kNull;
    return cells[k].number;
}

// Fills everything but the sheet, which ScreenLakesForWindow adds after the screening.
LakeRow ReadRow(const RowColumns& at, std::span<const CellValue> cells)
{
    LakeRow row;
    const double line = NumberAt(cells, at.line);
    row.line = std::isfinite(line) && line > 0 ? static_cast<std::size_t>(line) : 0;
    // Anything but a logical cell holding true counts as not completed, a missing column included.
    row.completed = at.calculated < cells.size() && cells[at.calculated].kind == CellValue::Kind::Logical &&
                    cells[at.calculated].logical;
    row.name = TextAt(cells, at.name);
    row.ecoRegion = TextAt(cells, at.ecoRegion);
    row.notSampled = TextAt(cells, at.notSampled);
    row.message = TextAt(cells, at.message);
    row.targetMessage = TextAt(cells, at.targetMessage);
    for (std::size_t k = 0; k < kLakeShownCount; ++k) row.shown[k] = TextAt(cells, at.shown[k]);
    for (std::size_t k = 0; k < kLakeNumberCount; ++k) row.numbers[k] = NumberAt(cells, at.numbers[k]);
    return row;
}

// A table read from memory whose reading fails once the window asks the
// screening to stop: the reader then ends the table where it is, and the
// rows in flight are the last.
class StoppableSource : public TableSource {
public:
    // A null cancel makes this a plain reader of the bytes that cannot be stopped.
    StoppableSource(std::string_view bytes, const std::atomic<bool>* cancel) : inner_(bytes), cancel_(cancel) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override
    {
        // Relaxed order is enough because the flag carries no other data with it; seeing it one
        // read later costs at most one more piece.
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            error = "The screening was cancelled.";
            return -1;
        }
        // In pieces, so that a cancel is seen soon in a long table.
        return inner_.Read(buffer, std::min<std::size_t>(capacity, 64 * 1024), error);
    }
    // Leaves the cancel flag alone, so a reader that starts over is still stopped at its next
    // Read.
    [[nodiscard]] bool Rewind() override { return inner_.Rewind(); }
    bool WouldBlock() override { return false; }

private:
    StringSource inner_;
    // Borrowed: the flag must outlive the source.
    const std::atomic<bool>* cancel_;
};

// A file of results that keeps the first failure of a write, so that the
// save knows whether its bytes are whole.
class CheckedSink : public ResultSink {
public:
    explicit CheckedSink(ResultSink& inner) : inner_(inner) {}
    // The failure goes back to the writer as well as being kept, because SaveLakesResults ignores
    // the screening's status and asks Failure() instead.
    [[nodiscard]] Result Write(std::string_view bytes) override
    {
        Result written = inner_.Write(bytes);
        // An empty error text means that no failure is kept yet; later failures, often mere
        // consequences, do not replace the first.
        if (!written && failure_.Error().empty()) failure_ = Result::Failure(written.Error());
        return written;
    }
    const Result& Failure() const { return failure_; }

private:
    ResultSink& inner_;
    Result failure_;
};

}  // namespace

// ---- what the table is screened for ---------------------------------------

std::vector<std::string> LakesTableArguments(const std::string& path, const LakesGoal& goal,
                                             const std::optional<std::string>& sheet)
{
    std::vector<std::string> arguments = {"--csv", "--values"};
    // An index past the known kinds adds no target, as if there were no goal. The cast below needs
    // the dialog's kinds to stand in the order of TargetKind.
    if (goal.Any() && goal.kindIndex < static_cast<int>(kTargetKindNames.size())) {
        const auto kind = static_cast<TargetKind>(goal.kindIndex);
        arguments.push_back("--target");
        arguments.push_back(std::string(TargetKindName(kind)) + "=" + goal.valueText);
        if (kind != TargetKind::Bloom20) {
            const std::vector<std::string>& captions = LoadTargetConfidenceCaptions();
            // A confidence index outside the captions falls back to the first one; LakesGoalText
            // does the same, so the text names the level that is screened with.
            const std::size_t index =
                goal.confidenceIndex >= 0 && goal.confidenceIndex < static_cast<int>(captions.size())
                    ? static_cast<std::size_t>(goal.confidenceIndex)
                    : 0;
            std::string confidence = captions[index];
            // The option takes the bare number: "75 %" has its first space at 2 and becomes "75".
            // A caption without a space would pass whole, since find then gives npos.
            confidence = confidence.substr(0, confidence.find(' '));
            arguments.push_back("--confidence");
            arguments.push_back(confidence);
        }
    }
    if (sheet) {
        arguments.push_back("--sheet");
        arguments.push_back(*sheet);
    }
    arguments.push_back("--lakes");
    arguments.push_back(path);
    return arguments;
}

// A bad value is found by the command's parser, not by a check here, so LakesGoalProblem can use
// this to test a goal before any screening.
Expected<TableOptions> LakesTableOptions(const std::string& path, const LakesGoal& goal,
                                         const std::optional<std::string>& sheet)
{
    Expected<CommandLine> command = ReadCommandLine(LakesTableArguments(path, goal, sheet));
    if (!command) return command.Status();
    TableOptions options = std::move(command->table);
    options.csv = true;
    return options;
}

std::string LakesGoalText(const LakesGoal& goal)
{
    const std::vector<std::string>& kinds = LoadTargetKindCaptions();
    if (!goal.Any() || goal.kindIndex >= static_cast<int>(kinds.size())) return "";
    const auto kind = static_cast<TargetKind>(goal.kindIndex);
    // Secchi is a depth of clear water, where more is better, so its goal is a floor; the other
    // kinds are ceilings.
    std::string text = "Goal: " + kinds[static_cast<std::size_t>(goal.kindIndex)] +
                       (kind == TargetKind::Secchi ? " at least " : " at most ") + goal.valueText;
    if (kind != TargetKind::Bloom20) {
        const std::vector<std::string>& levels = LoadTargetConfidenceCaptions();
        const int index = goal.confidenceIndex >= 0 && goal.confidenceIndex < static_cast<int>(levels.size())
                              ? goal.confidenceIndex
                              : 0;
        text += ", " + levels[static_cast<std::size_t>(index)] + " confidence";
    }
    return text;
}

// ---- the window's own goal -------------------------------------------------

std::vector<std::string> LakesGoalKindCaptions()
{
    std::vector<std::string> captions = {"No goal"};
    const std::vector<std::string>& kinds = LoadTargetKindCaptions();
    captions.insert(captions.end(), kinds.begin(), kinds.end());
    return captions;
}

LakesGoal LakesGoalKindChange(const LakesGoal& goal, int kindIndex)
{
    const int kinds = static_cast<int>(LoadTargetKindCaptions().size());
    LakesGoal changed = goal;
    // Every index outside the kinds, not just -1, means no goal. The value and confidence stay, as
    // changed began as a copy.
    if (kindIndex < 0 || kindIndex >= kinds) {
        changed.kindIndex = -1;
        return changed;
    }
    // The dialog's own rule, from a fresh dialog (whose value is the first
    // kind's suggestion) where there is no goal.
    LoadTargetDialogState state = InitialLoadTargetDialog();
    // The dialog's rule compares the value with the suggestion of the kind being left, so the
    // state must hold the old kind and its value before the change.
    if (goal.Any()) {
        state.kindIndex = goal.kindIndex;
        state.valueText = goal.valueText;
    } else if (!goal.valueText.empty()) {
        bool suggested = false;
        // Without a goal the old kind is unknown, so the value is compared with what a fresh
        // dialog suggests for each kind in turn.
        for (int k = 0; k < kinds && !suggested; ++k) {
            LoadTargetDialogState fresh = InitialLoadTargetDialog();
            LoadTargetKindChange(fresh, k);
            suggested = fresh.valueText == goal.valueText;
        }
        // A value that matches no suggestion was typed, and is put into the fresh state so that
        // the change below keeps it. A matching one is dropped here, which leaves the fresh
        // suggestion to be replaced by the new kind's.
        if (!suggested) state.valueText = goal.valueText;
    }
    LoadTargetKindChange(state, kindIndex);
    changed.kindIndex = kindIndex;
    changed.valueText = state.valueText;
    return changed;
}

bool LakesGoalTakesConfidence(const LakesGoal& goal)
{
    // Must agree with LakesTableArguments, which leaves out --confidence in the same cases.
    return goal.Any() && goal.kindIndex != static_cast<int>(TargetKind::Bloom20);
}

std::string LakesGoalProblem(const LakesGoal& goal)
{
    if (!goal.Any()) return "";
    if (goal.valueText.empty()) return "Type the goal's value, or choose No goal.";
    // Read as vorande-run reads the value of --target (the path is not read).
    if (!LakesTableOptions("lakes.csv", goal))
        return "The goal's value " + ShownQuoted(goal.valueText) + " is not a number.";
    return "";
}

// ---- the screened table ----------------------------------------------------

std::size_t ExpectedTableRows(std::string_view bytes)
{
    // A workbook is a zip archive and starts with this signature; its line ends are compressed
    // data and say nothing about rows.
    if (bytes.starts_with(std::string_view("PK\x03\x04", 4))) return 0;
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // A last line without a line end still counts: "h\na\nb" has two line ends but three lines, so
    // two rows, the same as "h\na\nb\n". Empty bytes or a header alone give 0.
    if (!bytes.empty() && bytes.back() != '\n') ++lines;
    return lines > 0 ? lines - 1 : 0;
}

// Works line by line and keeps the line ends as they came, so "vorande-run: a\nb" becomes "a\nb"
// with no line end added.
std::string WindowNotices(std::string_view messages)
{
    std::string notices;
    while (!messages.empty()) {
        const std::size_t end = messages.find('\n');
        std::string_view line = messages.substr(0, end);
        if (line.starts_with(kCommandPrefix)) line.remove_prefix(kCommandPrefix.size());
        // The text before the hint and the window's words are appended here; what follows the hint
        // is left in line for the common append below. One hint is replaced per line.
        if (const std::size_t hint = line.find(kOtherSheetHint); hint != std::string_view::npos) {
            notices.append(line.substr(0, hint));
            notices += kWindowSheetHint;
            line.remove_prefix(hint + kOtherSheetHint.size());
        }
        notices.append(line);
        if (end == std::string_view::npos) break;
        notices += '\n';
        messages.remove_prefix(end + 1);
    }
    return notices;
}

std::string NoticesNamed(std::string_view notices, std::string_view path, std::string_view name)
{
    const std::string from = std::string(path) + ": ";
    std::string named;
    while (!notices.empty()) {
        const std::size_t end = notices.find('\n');
        // The length takes in the line end, so it is copied with its line and a last line without
        // one stays so.
        const std::size_t length = end == std::string_view::npos ? notices.size() : end + 1;
        std::string_view line = notices.substr(0, length);
        // Just the start of a line is replaced: with path "d/a.csv" and name "a.csv", "d/a.csv:
        // bad" becomes "a.csv: bad", while the path further along a line stays.
        if (line.starts_with(from)) {
            named.append(name);
            named += ": ";
            line.remove_prefix(from.size());
        }
        named.append(line);
        notices.remove_prefix(length);
    }
    return named;
}

LakesTable ScreenLakesForWindow(std::string_view bytes, const std::string& displayName, const TableOptions& options,
                                const LakesGoal& goal, LakesProgress* progress)
{
    LakesTable table;
    table.displayName = displayName;
    table.goal = goal;
    table.sheet = options.sheet;

    // Work on a copy: the pointers and the callback set below refer to locals of this call and
    // must not remain in the caller's options.
    TableOptions screening = options;
    OutputLayout layout;
    screening.csv = true;
    screening.records = true;
    screening.layoutSeen = &layout;
    screening.sheetsSeen = &table.sheets;
    // The sheets come from the calculating threads, in no order.
    std::mutex sheetsHeld;
    std::vector<std::pair<std::size_t, InputSheet>> sheets;
    screening.lakeScreened = [&](std::size_t line, const LakeScreening& lake) {
        const std::lock_guard<std::mutex> lock(sheetsHeld);
        sheets.emplace_back(line, lake.sheet);
    };
    std::unique_ptr<RowColumns> at;
    // The columns are worked out at the first record, because the layout is filled in while the
    // screening runs. Rows are appended without a lock, so this relies on records arriving one at
    // a time.
    RecordRowsSink sink(layout, [&](std::span<const CellValue> cells) {
        if (!at) at = std::make_unique<RowColumns>(OutputColumns(layout));
        table.rows.push_back(ReadRow(*at, cells));
        if (progress != nullptr) progress->rowsDone.fetch_add(1, std::memory_order_relaxed);
    });
    StoppableSource source(bytes, progress != nullptr ? &progress->cancel : nullptr);
    std::ostringstream messages;
    table.status = ScreenLakesTable(source, displayName, screening, sink, messages);
    table.notices = WindowNotices(messages.str());
    table.read = layout.tableRows;
    // Tested after the screening, so a cancel that comes after the last row was read still
    // discards the rows. Status, notices and read are already set and stay.
    if (progress != nullptr && progress->cancel.load()) {
        table.cancelled = true;
        table.rows.clear();
        table.rows.shrink_to_fit();
        return table;
    }
    // Rows and sheets meet by their lines, both in the table's order once
    // the sheets are sorted.
    std::sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t next = 0;
    for (LakeRow& row : table.rows) {
        while (next < sheets.size() && sheets[next].first < row.line) ++next;
        if (next < sheets.size() && sheets[next].first == row.line) {
            // Moved, not copied, so each sheet serves one row; next steps past it at once.
            row.sheet = std::move(sheets[next].second);
            ++next;
        }
        // Fills in the ecoregion from the sheet where the record gave no text, so that the row can
        // still be grouped and filtered by it.
        if (row.ecoRegion.empty()) row.ecoRegion = row.sheet.EcoRegion;
    }
    return table;
}

Expected<std::string> ReadTableFile(const std::string& path)
{
    auto cannot = [&path](const std::string& how, const std::string& cause) {
        return Result::Failure("Cannot " + how + " file " + ShownQuoted(path) + ". " + cause);
    };
    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(path);
    if (!source) return cannot("open", source.Error());
    std::string bytes;
    std::string error;
    for (;;) {
        const std::size_t had = bytes.size();
        // Grows by 1 MiB, reads into the new part and then cuts back to what arrived: after a
        // first read of 300 bytes the next one starts at offset 300. Short reads are therefore
        // harmless, and the cut comes before the end test so that no padding is left.
        bytes.resize(had + (std::size_t{1} << 20));
        const long got = (*source)->Read(bytes.data() + had, bytes.size() - had, error);
        if (got < 0) return cannot("read", error);
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    bytes.shrink_to_fit();
    return bytes;
}

Result SaveLakesResults(std::string_view bytes, const std::string& displayName, const TableOptions& options,
                        const std::string& path)
{
    // The options may still carry a window's hooks. They are cleared in the copy, so that a save
    // reports to nobody else, and records are off so that the sink receives CSV text.
    TableOptions csv = options;
    csv.csv = true;
    csv.records = false;
    csv.layoutSeen = nullptr;
    csv.sheetsSeen = nullptr;
    csv.lakeScreened = nullptr;
    OutputLayout layout;
    csv.layoutSeen = &layout;
    SavedFileSink file;
    // Begun before the screening, so a path that cannot be written fails at once and not after a
    // long run.
    if (Result begun = file.Begin(path); !begun) return begun;
    CheckedSink checked(file);
    StringSource source(bytes);
    std::ostringstream messages;
    // The status is dropped on purpose: whether the file is good is judged by the writes and by
    // whether the table was read at all.
    static_cast<void>(ScreenLakesTable(source, displayName, csv, checked, messages));
    // Asked first, so that a failed write is reported with its own cause. Both returns here leave
    // without Commit.
    if (!checked.Failure()) return checked.Failure();
    // A table refused whole writes nothing, and the earlier file stays.
    if (!layout.tableRows) return Result::Failure(WindowNotices(messages.str()));
    return file.Commit();
}

}  // namespace vorande
