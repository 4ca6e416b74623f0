// The grid of the lakes window without its widgets: its columns and their
// headings, the text of each cell in the window's separators, the trophic
// state of each index cell on Carlson's scale and its colour, the filters by
// ecoregion, by completion and by the ecoregion's typical range, the order
// of every column (numbers as numbers, empty cells last), and the text of
// selected rows for the clipboard. The rows are those of the screened table
// (ui/lakes_table.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "io/canvas.h"
#include "model/number_text.h"

namespace vorande {

struct LakeRow;

enum class LakesColumn {
    Lake,
    EcoRegion,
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
    NotSampled,
    Message,
};

// The grid's columns: every one, the allowable load and the reduction only
// with a goal.
std::vector<LakesColumn> LakesGridColumns(bool withGoal);
// The column's heading, and its shorter form for the printed page.
std::string LakesColumnTitle(LakesColumn column);
std::string LakesColumnShortTitle(LakesColumn column);
// Whether the column holds numbers (aligned right, sorted as numbers).
bool LakesColumnIsNumber(LakesColumn column);

// The cell's text in the window's separators: the index boxes and the
// Predictions grid's texts as the main window shows them, the allowable
// load in kg/yr with at least two significant digits, the reduction as a
// percentage with one decimal, the not-sampled marks by the observations'
// short names ("TP; Chl a"), the row's message (or, for a lake that ran,
// why its goal has no allowable load). With grouping false no number has
// its thousands grouped (for the clipboard: a spreadsheet reads it so).
std::string LakesCellText(const LakeRow& row, LakesColumn column, const Separators& separators, bool grouping = true);

// The trophic state of an index on Carlson's scale: below 40 oligotrophic,
// 40 to below 50 mesotrophic, 50 to below 70 eutrophic, 70 and above
// hypereutrophic (Carlson and Simpson 1996, A Coordinator's Guide to
// Volunteer Lake Monitoring Methods).
enum class TrophicClass { None, Oligotrophic, Mesotrophic, Eutrophic, Hypereutrophic };
TrophicClass CarlsonClass(double index);
std::string TrophicClassName(TrophicClass trophic);
// The colour of a trophic state's cell and of its band in the summary.
Rgb TrophicClassColour(TrophicClass trophic);
// An index cell's trophic state, of the index as its box shows it (a whole
// number); None for a cell that is not an index or shows none ("NA", "").
TrophicClass LakesCellTrophicClass(const LakeRow& row, LakesColumn column);

// The lake's average index, as its box shows it, lies above the high end
// of its ecoregion's typical range (EcoRegRanges, as the TSI chart draws
// it); false where it has no average.
bool ExceedsEcoRegionRange(const LakeRow& row);

// Which lakes the grid shows.
enum class LakesCompletion { All, Completed, NotCompleted };
struct LakesFilter {
    std::optional<std::string> ecoRegion;  // none: every ecoregion
    LakesCompletion completion = LakesCompletion::All;
    bool exceedsRangeOnly = false;
};
bool PassesLakesFilter(const LakeRow& row, const LakesFilter& filter);

// The ecoregions of the rows, each once: "NLF", "CHF", "WCP", "NGP" in that
// order where present, then any other in the order of their bytes.
std::vector<std::string> LakesEcoRegions(const std::vector<LakeRow>& rows);

// The rows the grid shows, by their index into rows: those the filter
// passes, ordered by column (ascending or descending; numbers as numbers,
// texts by their bytes, empty cells and "NA" last either way), rows of
// equal cells in the table's order. Without a column, the table's order.
struct LakesOrder {
    std::optional<LakesColumn> column;
    bool descending = false;
};
std::vector<std::size_t> LakesView(const std::vector<LakeRow>& rows, const LakesFilter& filter,
                                   const LakesOrder& order);

// The selected rows as spreadsheets paste them: a heading line of the
// columns' titles, then one line per row in the order given, cells between
// tabs, lines ended by CR LF; a tab or a line end inside a cell becomes a
// space.
std::string LakesCopyText(const std::vector<LakeRow>& rows, const std::vector<std::size_t>& selected,
                          const std::vector<LakesColumn>& columns, const Separators& separators);

}  // namespace vorande
