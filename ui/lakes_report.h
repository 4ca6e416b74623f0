// Print Summary of the lakes window: the summary picture, then the grid's
// rows as the grid shows them (its filter and order), on as many pages as
// they need, each page with the table's name and its number. The pages are
// laid out in the printed report's lines: a line step of the page height
// div 50.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/canvas.h"
#include "ui/lakes_summary.h"
#include "ui/lakes_table.h"
#include "ui/print_commands.h"

namespace vorande {

// A print job of as many pages as the report needs.
class PagedPrintJob : public PrintJob {
public:
    // The page drawn so far is done; Page() draws on a new one from now on.
    virtual void NextPage() = 0;
};

inline constexpr const char* kLakesReportTitle = "VORANDE lakes summary";
inline constexpr const char* kNoLakesToPrint = "There are no lakes to print!";

// The lines of a page, each a line step below the last: the title on line 1;
// on the first page the picture from line 3 to line 22, the grid's heading on
// line 24 and its rows on lines 25 to 47; on every later page the heading on
// line 3 and the rows on lines 4 to 47; the page's number on line 49.
inline constexpr int kLakesReportLines = 50;
inline constexpr std::size_t kLakesFirstPageRows = 23;
inline constexpr std::size_t kLakesPageRows = 44;
// The pages the rows need: 1 for up to 23 rows, then one more for each 44.
int LakesReportPageCount(std::size_t rows);

struct LakesReportContent {
    std::string tableName;  // the table's file name
    std::string goalText;   // "" without a goal
    std::string shownText;  // "300 lakes, 120 shown: ..." of the grid's filter
    LakesSummaryContent summary;
    std::vector<LakesColumn> columns;
    // The rows in the grid's order: each column's text and, for an index, its
    // trophic state.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<TrophicClass>> trophic;
};

// The report of the table with the rows of view (indices into table.rows) in
// that order.
LakesReportContent MakeLakesReport(const LakesTable& table, const std::vector<std::size_t>& view,
                                   const std::string& tableName, const Separators& separators);

// The text on the last line of a page: "lakes.csv, page 2 of 3".
std::string LakesReportFooter(const std::string& tableName, int page, int pages);

// Draws page (from 0) of the report.
void DrawLakesReportPage(Canvas& canvas, int pageWidth, int pageHeight, double pixelsPerPoint,
                         const LakesReportContent& content, int page);

// Print Summary after the print dialog was confirmed: nothing to print for a
// table without lakes (no job is begun); else every page, in order.
CommandOutcome PrintLakesSummary(const LakesReportContent& content, PagedPrintJob& job);

}  // namespace vorande
