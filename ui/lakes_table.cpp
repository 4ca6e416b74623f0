#include "ui/lakes_table.h"

#include <algorithm>
#include <charconv>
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
#include "input/ecoregion_defaults.h"
#include "table/shown_text.h"
#include "table/table_source.h"
#include "ui/load_target_dialog.h"

namespace vorande {
namespace {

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
constexpr std::array<const char*, kLakeShownCount> kShownColumns = {
    "AvgTSIeditBox",      "PhosTSIeditBox",     "ChlrATSIeditBox",    "SecchiTSIeditBox",   "CompStringGrid.1.1",
    "CompStringGrid.1.2", "CompStringGrid.2.1", "CompStringGrid.2.2", "CompStringGrid.3.1", "CompStringGrid.3.2"};

constexpr std::string_view kCommandPrefix = "vorande-run: ";

// Where each value of a row is, in the columns of the screening's records.
struct RowColumns {
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::array<std::size_t, kLakeNumberCount> numbers;
    std::array<std::size_t, kLakeShownCount> shown;
    std::size_t line = kNone, calculated = kNone, name = kNone, ecoRegion = kNone, notSampled = kNone, message = kNone,
                targetMessage = kNone;

    explicit RowColumns(const std::vector<OutputColumn>& columns)
    {
        numbers.fill(kNone);
        shown.fill(kNone);
        std::unordered_map<std::string_view, std::size_t> at;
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

std::string TextAt(std::span<const CellValue> cells, std::size_t k)
{
    if (k >= cells.size() || cells[k].kind != CellValue::Kind::Text) return {};
    return std::string(cells[k].text);
}

double NumberAt(std::span<const CellValue> cells, std::size_t k)
{
    if (k >= cells.size() || cells[k].kind != CellValue::Kind::Number) return kNull;
    return cells[k].number;
}

LakeRow ReadRow(const RowColumns& at, std::span<const CellValue> cells)
{
    LakeRow row;
    const double line = NumberAt(cells, at.line);
    row.line = std::isfinite(line) && line > 0 ? static_cast<std::size_t>(line) : 0;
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
    StoppableSource(std::string_view bytes, const std::atomic<bool>* cancel) : inner_(bytes), cancel_(cancel) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override
    {
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            error = "The screening was cancelled.";
            return -1;
        }
        // In pieces, so that a cancel is seen soon in a long table.
        return inner_.Read(buffer, std::min<std::size_t>(capacity, 64 * 1024), error);
    }
    [[nodiscard]] bool Rewind() override { return inner_.Rewind(); }
    bool WouldBlock() override { return false; }

private:
    StringSource inner_;
    const std::atomic<bool>* cancel_;
};

// A file of results that keeps the first failure of a write, so that the
// save knows whether its bytes are whole.
class CheckedSink : public ResultSink {
public:
    explicit CheckedSink(ResultSink& inner) : inner_(inner) {}
    [[nodiscard]] Result Write(std::string_view bytes) override
    {
        Result written = inner_.Write(bytes);
        if (!written && failure_.Error().empty()) failure_ = Result::Failure(written.Error());
        return written;
    }
    const Result& Failure() const { return failure_; }

private:
    ResultSink& inner_;
    Result failure_;
};

// A result text (with "." and ",") in the window's separators.
std::string Localised(const std::string& text, const Separators& separators, bool grouping)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '.') {
            shown += separators.decimalPoint;
        } else if (c == ',') {
            if (grouping) shown += separators.thousands;
        } else {
            shown += c;
        }
    }
    return shown;
}

// The load with at least two significant digits: whole kilograms, more
// decimals below 10 kg/yr.
std::string LoadText(double load, const Separators& separators, bool grouping)
{
    int decimals = 0;
    while (decimals < 9 && load != 0 && std::fabs(load) < std::pow(10.0, 1 - decimals)) ++decimals;
    std::string picture = grouping ? "#,##0" : "0";
    if (decimals > 0) picture += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return FormatNumber(load, picture, separators);
}

std::string NotSampledText(const std::string& fields)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 3> kShort = {
        {{"ObsTPText", "TP"}, {"ObsChlrAText", "Chl a"}, {"ObsSecchiText", "Secchi"}}};
    std::string shown;
    for (const auto& [field, name] : kShort) {
        if (fields.find(field) == std::string::npos) continue;
        if (!shown.empty()) shown += "; ";
        shown += name;
    }
    return shown;
}

// The index a box shows, read back as the whole number it is.
std::optional<int> WholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::size_t> ShownIndex(LakesColumn column)
{
    switch (column) {
        case LakesColumn::AvgTsi:
            return 0;
        case LakesColumn::TpTsi:
            return 1;
        case LakesColumn::ChlaTsi:
            return 2;
        case LakesColumn::SecchiTsi:
            return 3;
        case LakesColumn::ObsTp:
            return 4;
        case LakesColumn::PredTp:
            return 5;
        case LakesColumn::ObsChla:
            return 6;
        case LakesColumn::PredChla:
            return 7;
        case LakesColumn::ObsSecchi:
            return 8;
        case LakesColumn::PredSecchi:
            return 9;
        default:
            return std::nullopt;
    }
}

double SortNumber(const LakeRow& row, LakesColumn column)
{
    if (const std::optional<std::size_t> shown = ShownIndex(column)) return row.numbers[*shown];
    if (column == LakesColumn::AllowableLoad) return row.Number(LakeNumber::AllowableLoad);
    if (column == LakesColumn::LoadReduction) return row.Number(LakeNumber::LoadReduction);
    return kNull;
}

}  // namespace

// ---- what the table is screened for ---------------------------------------

std::vector<std::string> LakesTableArguments(const std::string& path, const LakesGoal& goal)
{
    std::vector<std::string> arguments = {"--csv", "--values"};
    if (goal.Any() && goal.kindIndex < static_cast<int>(kTargetKindNames.size())) {
        const auto kind = static_cast<TargetKind>(goal.kindIndex);
        arguments.push_back("--target");
        arguments.push_back(std::string(TargetKindName(kind)) + "=" + goal.valueText);
        if (kind != TargetKind::Bloom20) {
            const std::vector<std::string>& captions = LoadTargetConfidenceCaptions();
            const std::size_t index =
                goal.confidenceIndex >= 0 && goal.confidenceIndex < static_cast<int>(captions.size())
                    ? static_cast<std::size_t>(goal.confidenceIndex)
                    : 0;
            std::string confidence = captions[index];
            confidence = confidence.substr(0, confidence.find(' '));
            arguments.push_back("--confidence");
            arguments.push_back(confidence);
        }
    }
    arguments.push_back("--lakes");
    arguments.push_back(path);
    return arguments;
}

Result LakesTableOptions(const std::string& path, const LakesGoal& goal, TableOptions& options)
{
    Expected<CommandLine> command = ReadCommandLine(LakesTableArguments(path, goal));
    if (!command) return command.Status();
    options = std::move(command->table);
    options.csv = true;
    return {};
}

std::string LakesGoalText(const LakesGoal& goal)
{
    const std::vector<std::string>& kinds = LoadTargetKindCaptions();
    if (!goal.Any() || goal.kindIndex >= static_cast<int>(kinds.size())) return "";
    const auto kind = static_cast<TargetKind>(goal.kindIndex);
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

// ---- the screened table ----------------------------------------------------

std::size_t ExpectedTableRows(std::string_view bytes)
{
    if (bytes.starts_with(std::string_view("PK\x03\x04", 4))) return 0;
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (!bytes.empty() && bytes.back() != '\n') ++lines;
    return lines > 0 ? lines - 1 : 0;
}

std::string WindowNotices(std::string_view messages)
{
    std::string notices;
    while (!messages.empty()) {
        const std::size_t end = messages.find('\n');
        std::string_view line = messages.substr(0, end);
        if (line.starts_with(kCommandPrefix)) line.remove_prefix(kCommandPrefix.size());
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
        const std::size_t length = end == std::string_view::npos ? notices.size() : end + 1;
        std::string_view line = notices.substr(0, length);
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

    TableOptions screening = options;
    OutputLayout layout;
    screening.csv = true;
    screening.records = true;
    screening.layoutSeen = &layout;
    // The sheets come from the calculating threads, in no order.
    std::mutex sheetsHeld;
    std::vector<std::pair<std::size_t, InputSheet>> sheets;
    screening.lakeScreened = [&](std::size_t line, const LakeScreening& lake) {
        const std::lock_guard<std::mutex> lock(sheetsHeld);
        sheets.emplace_back(line, lake.sheet);
    };
    std::unique_ptr<RowColumns> at;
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
            row.sheet = std::move(sheets[next].second);
            ++next;
        }
        if (row.ecoRegion.empty()) row.ecoRegion = row.sheet.EcoRegion;
    }
    return table;
}

Result ReadTableFile(const std::string& path, std::string& bytes)
{
    auto cannot = [&path](const std::string& how, const std::string& cause) {
        return Result::Failure("Cannot " + how + " file " + ShownQuoted(path) + ". " + cause);
    };
    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(path);
    if (!source) return cannot("open", source.Error());
    bytes.clear();
    std::string error;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + (std::size_t{1} << 20));
        const long got = (*source)->Read(bytes.data() + had, bytes.size() - had, error);
        if (got < 0) {
            bytes.clear();
            return cannot("read", error);
        }
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    bytes.shrink_to_fit();
    return {};
}

Result SaveLakesResults(std::string_view bytes, const std::string& displayName, const TableOptions& options,
                        const std::string& path)
{
    TableOptions csv = options;
    csv.csv = true;
    csv.records = false;
    csv.layoutSeen = nullptr;
    csv.lakeScreened = nullptr;
    OutputLayout layout;
    csv.layoutSeen = &layout;
    SavedFileSink file;
    if (Result begun = file.Begin(path); !begun) return begun;
    CheckedSink checked(file);
    StringSource source(bytes);
    std::ostringstream messages;
    static_cast<void>(ScreenLakesTable(source, displayName, csv, checked, messages));
    if (!checked.Failure()) return checked.Failure();
    // A table refused whole writes nothing, and the earlier file stays.
    if (!layout.tableRows) return Result::Failure(WindowNotices(messages.str()));
    return file.Commit();
}

// ---- the grid --------------------------------------------------------------

std::vector<LakesColumn> LakesGridColumns(bool withGoal)
{
    std::vector<LakesColumn> columns;
    for (int k = 0; k <= static_cast<int>(LakesColumn::Message); ++k) {
        const auto column = static_cast<LakesColumn>(k);
        if (!withGoal && (column == LakesColumn::AllowableLoad || column == LakesColumn::LoadReduction)) continue;
        columns.push_back(column);
    }
    return columns;
}

std::string LakesColumnTitle(LakesColumn column)
{
    switch (column) {
        case LakesColumn::Lake:
            return "Lake";
        case LakesColumn::EcoRegion:
            return "Ecoregion";
        case LakesColumn::AvgTsi:
            return "Average TSI";
        case LakesColumn::TpTsi:
            return "TP TSI";
        case LakesColumn::ChlaTsi:
            return "Chl a TSI";
        case LakesColumn::SecchiTsi:
            return "Secchi TSI";
        case LakesColumn::ObsTp:
            return "Observed TP (ug/L)";
        case LakesColumn::PredTp:
            return "Predicted TP (ug/L)";
        case LakesColumn::ObsChla:
            return "Observed Chl a (ug/L)";
        case LakesColumn::PredChla:
            return "Predicted Chl a (ug/L)";
        case LakesColumn::ObsSecchi:
            return "Observed Secchi (m)";
        case LakesColumn::PredSecchi:
            return "Predicted Secchi (m)";
        case LakesColumn::AllowableLoad:
            return "Allowable load (kg/yr)";
        case LakesColumn::LoadReduction:
            return "Load reduction";
        case LakesColumn::NotSampled:
            return "Not sampled";
        case LakesColumn::Message:
            return "Message";
    }
    return "";
}

std::string LakesColumnShortTitle(LakesColumn column)
{
    switch (column) {
        case LakesColumn::AvgTsi:
            return "Avg";
        case LakesColumn::TpTsi:
            return "TP";
        case LakesColumn::ChlaTsi:
            return "Chl a";
        case LakesColumn::SecchiTsi:
            return "SD";
        case LakesColumn::ObsTp:
            return "Obs TP";
        case LakesColumn::PredTp:
            return "Pred TP";
        case LakesColumn::ObsChla:
            return "Obs Chl";
        case LakesColumn::PredChla:
            return "Pred Chl";
        case LakesColumn::ObsSecchi:
            return "Obs SD";
        case LakesColumn::PredSecchi:
            return "Pred SD";
        case LakesColumn::AllowableLoad:
            return "Allowable";
        case LakesColumn::LoadReduction:
            return "Cut";
        case LakesColumn::EcoRegion:
            return "Region";
        default:
            return LakesColumnTitle(column);
    }
}

bool LakesColumnIsNumber(LakesColumn column)
{
    return ShownIndex(column).has_value() || column == LakesColumn::AllowableLoad ||
           column == LakesColumn::LoadReduction;
}

std::string LakesCellText(const LakeRow& row, LakesColumn column, const Separators& separators, bool grouping)
{
    if (const std::optional<std::size_t> shown = ShownIndex(column))
        return Localised(row.shown[*shown], separators, grouping);
    switch (column) {
        case LakesColumn::Lake:
            return row.name;
        case LakesColumn::EcoRegion:
            return row.ecoRegion;
        case LakesColumn::AllowableLoad: {
            const double load = row.Number(LakeNumber::AllowableLoad);
            return std::isfinite(load) ? LoadText(load, separators, grouping) : "";
        }
        case LakesColumn::LoadReduction: {
            const double pct = row.Number(LakeNumber::LoadReduction);
            return std::isfinite(pct) ? FormatNumber(pct, grouping ? "#,##0.0'%" : "0.0'%", separators) : "";
        }
        case LakesColumn::NotSampled:
            return NotSampledText(row.notSampled);
        case LakesColumn::Message:
            return row.message.empty() && row.completed ? row.targetMessage : row.message;
        default:
            return "";
    }
}

TrophicClass CarlsonClass(double index)
{
    if (!std::isfinite(index)) return TrophicClass::None;
    if (index < 40) return TrophicClass::Oligotrophic;
    if (index < 50) return TrophicClass::Mesotrophic;
    if (index < 70) return TrophicClass::Eutrophic;
    return TrophicClass::Hypereutrophic;
}

std::string TrophicClassName(TrophicClass trophic)
{
    switch (trophic) {
        case TrophicClass::Oligotrophic:
            return "oligotrophic";
        case TrophicClass::Mesotrophic:
            return "mesotrophic";
        case TrophicClass::Eutrophic:
            return "eutrophic";
        case TrophicClass::Hypereutrophic:
            return "hypereutrophic";
        case TrophicClass::None:
            break;
    }
    return "";
}

Rgb TrophicClassColour(TrophicClass trophic)
{
    // Clear blue water to green to the brown-green of a lake in bloom.
    switch (trophic) {
        case TrophicClass::Oligotrophic:
            return {178, 214, 240};
        case TrophicClass::Mesotrophic:
            return {190, 228, 190};
        case TrophicClass::Eutrophic:
            return {240, 226, 150};
        case TrophicClass::Hypereutrophic:
            return {232, 170, 140};
        case TrophicClass::None:
            break;
    }
    return kWhite;
}

TrophicClass LakesCellTrophicClass(const LakeRow& row, LakesColumn column)
{
    const std::optional<std::size_t> shown = ShownIndex(column);
    if (!shown || *shown > 3) return TrophicClass::None;
    const std::optional<int> index = WholeNumber(row.shown[*shown]);
    return index ? CarlsonClass(*index) : TrophicClass::None;
}

bool ExceedsEcoRegionRange(const LakeRow& row)
{
    const std::optional<int> average = WholeNumber(row.shown[0]);
    return average && *average > EcoRegRanges(row.ecoRegion)[1];
}

bool PassesLakesFilter(const LakeRow& row, const LakesFilter& filter)
{
    if (filter.ecoRegion && row.ecoRegion != *filter.ecoRegion) return false;
    if (filter.completion == LakesCompletion::Completed && !row.completed) return false;
    if (filter.completion == LakesCompletion::NotCompleted && row.completed) return false;
    if (filter.exceedsRangeOnly && !ExceedsEcoRegionRange(row)) return false;
    return true;
}

std::vector<std::string> LakesEcoRegions(const std::vector<LakeRow>& rows)
{
    static const std::array<std::string_view, 4> kKnown = {"NLF", "CHF", "WCP", "NGP"};
    std::vector<std::string> known, others;
    for (const LakeRow& row : rows) {
        const bool isKnown = std::find(kKnown.begin(), kKnown.end(), row.ecoRegion) != kKnown.end();
        std::vector<std::string>& list = isKnown ? known : others;
        if (std::find(list.begin(), list.end(), row.ecoRegion) == list.end()) list.push_back(row.ecoRegion);
    }
    auto rank = [](const std::string& region) {
        return std::find(kKnown.begin(), kKnown.end(), region) - kKnown.begin();
    };
    std::sort(known.begin(), known.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    std::sort(others.begin(), others.end());
    known.insert(known.end(), others.begin(), others.end());
    return known;
}

std::vector<std::size_t> LakesView(const std::vector<LakeRow>& rows, const LakesFilter& filter, const LakesOrder& order)
{
    std::vector<std::size_t> view;
    view.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (PassesLakesFilter(rows[k], filter)) view.push_back(k);
    if (!order.column) return view;
    const LakesColumn column = *order.column;
    const bool descending = order.descending;
    if (LakesColumnIsNumber(column)) {
        std::stable_sort(view.begin(), view.end(), [&](std::size_t a, std::size_t b) {
            const double x = SortNumber(rows[a], column), y = SortNumber(rows[b], column);
            const bool xEmpty = std::isnan(x), yEmpty = std::isnan(y);
            if (xEmpty || yEmpty) return !xEmpty && yEmpty;
            return descending ? y < x : x < y;
        });
    } else {
        // The texts as the grid shows them.
        std::vector<std::string> keys(rows.size());
        for (const std::size_t k : view) keys[k] = LakesCellText(rows[k], column, Separators{});
        std::stable_sort(view.begin(), view.end(), [&](std::size_t a, std::size_t b) {
            const std::string& x = keys[a];
            const std::string& y = keys[b];
            if (x.empty() || y.empty()) return !x.empty() && y.empty();
            return descending ? y < x : x < y;
        });
    }
    return view;
}

std::string LakesCopyText(const std::vector<LakeRow>& rows, const std::vector<std::size_t>& selected,
                          const std::vector<LakesColumn>& columns, const Separators& separators)
{
    auto cell = [](std::string text) {
        for (char& c : text)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        return text;
    };
    std::string text;
    for (std::size_t k = 0; k < columns.size(); ++k) text += (k > 0 ? "\t" : "") + LakesColumnTitle(columns[k]);
    text += "\r\n";
    for (const std::size_t index : selected) {
        if (index >= rows.size()) continue;
        for (std::size_t k = 0; k < columns.size(); ++k)
            text += (k > 0 ? "\t" : "") + cell(LakesCellText(rows[index], columns[k], separators, false));
        text += "\r\n";
    }
    return text;
}

}  // namespace vorande
