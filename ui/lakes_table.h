// The lakes window without its widgets: a programme's table screened as
// vorande-run --lakes T --csv --values screens it (with a goal of the Load
// Target dialog's kinds where one is chosen), each lake a row of the grid
// with the sheet it was screened from, and what the grid shows of it: its
// columns and their texts, the trophic state of each index cell on
// Carlson's scale, the order of every column (numbers as numbers, empty
// cells last), the filters, and the text of selected rows for the clipboard
// (the grid's part in ui/lakes_grid.h, which this header brings in).
#pragma once

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/table_screen.h"
#include "input/input_sheet.h"
#include "io/expected.h"
#include "io/result.h"
#include "model/number_text.h"
#include "ui/lakes_grid.h"

namespace vorande {

// ---- what the table is screened for ---------------------------------------

// None, or a goal of the Load Target dialog's kinds, its value as typed and
// its confidence.
struct LakesGoal {
    int kindIndex = -1;       // into LoadTargetKindCaptions(); -1 for no goal
    std::string valueText;    // read with the input's number syntax
    int confidenceIndex = 0;  // into LoadTargetConfidenceCaptions()
    bool Any() const { return kindIndex >= 0; }
};

// vorande-run's arguments for the table at path: "--csv", "--values", with a
// goal "--target KIND=VALUE" and, but for the bloom goal that takes none,
// "--confidence C", with a sheet "--sheet NAME", then "--lakes PATH".
std::vector<std::string> LakesTableArguments(const std::string& path, const LakesGoal& goal,
                                             const std::optional<std::string>& sheet = std::nullopt);

// The options vorande-run reads from those arguments, with the CSV lines
// asked for; the failure is the command's own usage problem ("target ...").
[[nodiscard]] Expected<TableOptions> LakesTableOptions(const std::string& path, const LakesGoal& goal,
                                                       const std::optional<std::string>& sheet = std::nullopt);

// The goal as a line of the window and the report: "Goal: TP (ug/L) at most
// 20, 75 % confidence"; "" for none.
std::string LakesGoalText(const LakesGoal& goal);

// ---- the window's own goal -------------------------------------------------

// The lakes window's Goal box: "No goal", then the Load Target dialog's
// kinds; item k + 1 is kind k.
std::vector<std::string> LakesGoalKindCaptions();

// A kind picked in the Goal box (-1: no goal). As in the Load Target
// dialog, a value still at the old kind's suggestion takes the new kind's
// and a typed one stays; from no goal, an empty value or one at any kind's
// suggestion takes the new kind's. No goal keeps the value and confidence,
// for the kind picked next.
LakesGoal LakesGoalKindChange(const LakesGoal& goal, int kindIndex);

// Whether the goal's confidence applies: not without a goal, nor for the
// bloom goal, whose model error is its own.
bool LakesGoalTakesConfidence(const LakesGoal& goal);

// Why the table cannot be screened for the goal, in the window's words
// ("The goal's value "x" is not a number."); "" when it can.
std::string LakesGoalProblem(const LakesGoal& goal);

// ---- the screened table ----------------------------------------------------

// The numbers a row keeps, NaN where the screening has none.
enum class LakeNumber {
    AvgTsi,
    TpTsi,
    ChlaTsi,
    SecchiTsi,
    ObsTp,
    PredTp,
    ObsChla,
    PredChla,
    ObsSecchi,
    PredSecchi,
    AllowableLoad,
    LoadReduction,
};
inline constexpr std::size_t kLakeNumberCount = 12;
// The result texts a row keeps, as the window shows them with "." and ","
// (the four index boxes, then the observed and the predicted value of each
// row of the Predictions grid), in the order of the first ten LakeNumbers.
inline constexpr std::size_t kLakeShownCount = 10;

struct LakeRow {
    std::size_t line = 0;    // the table's line where the lake's record starts
    bool completed = false;  // the run completed (Calculated)
    std::string name;        // LakeName as the sheet holds it
    std::string ecoRegion;   // as the sheet holds it
    std::string notSampled;  // the sheet fields of the observations not sampled, "; " between
    std::string message;     // why the run did not complete, "" when it did
    std::string targetMessage;
    std::array<std::string, kLakeShownCount> shown;
    std::array<double, kLakeNumberCount> numbers{};
    // The sheet the lake was screened from: its cells over its ecoregion's
    // defaults, the Stream P its load sources form as Apply Stream P types it.
    InputSheet sheet;

    double Number(LakeNumber which) const { return numbers[static_cast<std::size_t>(which)]; }
};

struct LakesTable {
    std::string displayName;  // the path as opened; names the rows' source
    LakesGoal goal;
    // The sheet of a workbook screened, by name; none: its first.
    std::optional<std::string> sheet;
    // A workbook's sheets in their order (known once it opened, also when
    // its sheet was refused); empty for a text table.
    std::vector<std::string> sheets;
    // vorande-run's exit status for the table (0, 1 or 2).
    int status = 0;
    // What vorande-run writes on standard error for it, each line without
    // the command's name: the notices of the reading, or why it was refused.
    std::string notices;
    // The table was read; false for one refused whole, or not read at all.
    bool read = false;
    // The screening was cancelled: no row is kept.
    bool cancelled = false;
    std::vector<LakeRow> rows;
};

// What the window's thread and the screening's share while it runs: the
// request to stop, and how far it has come.
struct LakesProgress {
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> rowsDone{0};
    // The rows the table appears to hold (its line ends less the header's),
    // for a progress bar; 0 when that cannot be told (a workbook).
    std::atomic<std::size_t> rowsExpected{0};
};

// The rows a text table appears to hold: its lines after the first that
// hold anything, line ends inside quotes counted too; 0 for a workbook.
std::size_t ExpectedTableRows(std::string_view bytes);

// The lines of vorande-run's standard error without the "vorande-run: "
// each starts with, as the window shows them: the sheet of a workbook is
// chosen in the window's Sheet box, not by the command's option.
std::string WindowNotices(std::string_view messages);

// The notices with each line's leading "PATH: " become "NAME: ", as the
// lakes window, titled with the file's name, shows them.
std::string NoticesNamed(std::string_view notices, std::string_view path, std::string_view name);

// Screens the table whose bytes are given (displayName names it in the
// rows' source and in the notices) as ScreenLakesTable does with options
// (the table keeps their sheet and learns a workbook's sheets),
// on its crew of threads, keeping each row and the sheet it was screened
// from. With progress, the rows screened are counted there, and a cancel
// stops the reading: the table then comes back cancelled, without rows.
LakesTable ScreenLakesForWindow(std::string_view bytes, const std::string& displayName, const TableOptions& options,
                                const LakesGoal& goal, LakesProgress* progress = nullptr);

// Reads the file at path whole, the failure in vorande-run's words
// ("Cannot open file 'x'. No such file or directory").
[[nodiscard]] Expected<std::string> ReadTableFile(const std::string& path);

// Save Results: what vorande-run --csv --values (with the same options)
// writes on its standard output for the table, saved safely at path: the
// file is replaced only once every lake's line is written. The failure
// names the path and the cause.
[[nodiscard]] Result SaveLakesResults(std::string_view bytes, const std::string& displayName,
                                      const TableOptions& options, const std::string& path);

}  // namespace vorande
