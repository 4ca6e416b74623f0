/*
 * Turns the lakes table into printed pages and sends them to a print job. MakeLakesReport fixes
 * the texts and trophic states of the view's rows once, so that every page is cut from the same
 * content. PrintLakesSummary then begins the job, has DrawLakesReportPage draw each page and ends
 * the job. The page count and each page's first row both rest on kLakesFirstPageRows and
 * kLakesPageRows and must agree. Texts are measured in points but placed in pixels.
 */
#include "ui/lakes_report.h"

#include <algorithm>

#include "io/text_width.h"

namespace vorande {
namespace {

constexpr int kTitlePoints = 11;
constexpr int kGridPoints = 7;
constexpr const char* kEllipsis = "\u2026";

// A column's share of the page's width.
double ColumnWeight(LakesColumn column)
{
    // Only the ratios count, since the drawing divides each weight by the sum over the columns
    // present. With every column but the two for a goal the sum is 96, so the lake's name gets
    // 16/96, a sixth of the width between the margins.
    switch (column) {
        case LakesColumn::Lake:
            return 16;
        case LakesColumn::EcoRegion:
            return 5;
        case LakesColumn::AvgTsi:
        case LakesColumn::TpTsi:
        case LakesColumn::ChlaTsi:
        case LakesColumn::SecchiTsi:
            return 3.5;
        case LakesColumn::AllowableLoad:
            return 7;
        case LakesColumn::LoadReduction:
            return 6;
        case LakesColumn::NotSampled:
            return 9;
        case LakesColumn::Message:
            return 22;
        default:
            return 5;
    }
}

// The text cut, with an ellipsis, to fit the width in points.
std::string Fitted(const std::string& text, double widthPoints, int points)
{
    if (TextWidthPoints(text, points) <= widthPoints) return text;
    std::string cut = text;
    // The ellipsis is measured with the text, so that both fit together. If no character fits
    // beside it, the cut ends up empty and the ellipsis is returned alone, whatever its width.
    while (!cut.empty() && TextWidthPoints(cut + kEllipsis, points) > widthPoints) {
        cut.pop_back();
        // Never half a UTF-8 sequence.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
        // The trailing continuation bytes (10xxxxxx) are gone by now; their lead byte (11xxxxxx)
        // must follow. Of the bytes E2 80 A6, A6 goes first, then 80, then E2 here.
        if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0) cut.pop_back();
    }
    return cut + kEllipsis;
}

void Text(Canvas& canvas, int points, double x, double y, const std::string& text)
{
    canvas.SetFontName(kLakesSummaryFontName);
    canvas.SetFontSize(points);
    canvas.SetFontColor(kBlack);
    canvas.SmoothText(x, y, text);
}

}  // namespace

// Adding kLakesPageRows - 1 rounds the division up: 67 rows leave 44 after the first page, 87 / 44
// = 1, so 2 pages; 68 leave 45, 88 / 44 = 2, so 3 pages. No rows still take one page.
int LakesReportPageCount(std::size_t rows)
{
    if (rows <= kLakesFirstPageRows) return 1;
    return 1 + static_cast<int>((rows - kLakesFirstPageRows + kLakesPageRows - 1) / kLakesPageRows);
}

LakesReportContent MakeLakesReport(const LakesTable& table, const std::vector<std::size_t>& view,
                                   const std::string& tableName, const Separators& separators)
{
    LakesReportContent content;
    content.tableName = tableName;
    content.goalText = LakesGoalText(table.goal);
    // The picture counts the whole table, while the cells follow the view: a filter changes the
    // rows printed but not the summary.
    content.summary = MakeLakesSummary(table, tableName, separators);
    content.columns = LakesGridColumns(table.goal.Any());
    content.shownText = std::to_string(table.rows.size()) + (table.rows.size() == 1 ? " lake" : " lakes");
    if (view.size() != table.rows.size()) content.shownText += ", " + std::to_string(view.size()) + " shown";
    for (const std::size_t index : view) {
        if (index >= table.rows.size()) continue;
        const LakeRow& row = table.rows[index];
        std::vector<std::string> cells;
        std::vector<TrophicClass> trophic;
        // Both lists get one entry per column, because the drawing reads a cell's text and its
        // trophic state at the same [r][k].
        for (const LakesColumn column : content.columns) {
            cells.push_back(LakesCellText(row, column, separators));
            trophic.push_back(LakesCellTrophicClass(row, column));
        }
        content.cells.push_back(std::move(cells));
        content.trophic.push_back(std::move(trophic));
    }
    return content;
}

std::string LakesReportFooter(const std::string& tableName, int page, int pages)
{
    return tableName + ", page " + std::to_string(page) + " of " + std::to_string(pages);
}

void DrawLakesReportPage(Canvas& canvas, int pageWidth, int pageHeight, double pixelsPerPoint,
                         const LakesReportContent& content, int page)
{
    // Whole pixels: a height of 3340 gives a step of 66, and the 40 pixels left over stay at the
    // foot of the page.
    const int L = pageHeight / kLakesReportLines;
    const int margin = pageWidth / 40;
    const int pages = LakesReportPageCount(content.cells.size());
    Text(canvas, kTitlePoints, margin, L, std::string(kLakesReportTitle) + ": " + content.tableName);
    std::string subtitle = content.shownText;
    if (!content.goalText.empty()) subtitle += ". " + content.goalText;
    const double subtitleWidth = TextWidthPoints(subtitle, kGridPoints) * pixelsPerPoint;
    Text(canvas, kGridPoints, pageWidth - margin - subtitleWidth, L + L / 4, subtitle);

    int headingLine = 3;
    std::size_t first = 0, count = kLakesFirstPageRows;
    if (page == 0) {
        LakesSummaryFrame frame{margin, 3 * L, pageWidth - 2 * margin, 19 * L, pixelsPerPoint};
        DrawLakesSummary(canvas, frame, content.summary);
        headingLine = 24;
    } else {
        // Page 1 starts at row 23 and page 2 at 23 + 44 = 67, each just after the last row of the
        // page before.
        first = kLakesFirstPageRows + kLakesPageRows * static_cast<std::size_t>(page - 1);
        count = kLakesPageRows;
    }

    // The columns across the page, each its share of the width.
    double total = 0;
    for (const LakesColumn column : content.columns) total += ColumnWeight(column);
    std::vector<double> lefts;
    std::vector<double> widths;
    double x = margin;
    for (const LakesColumn column : content.columns) {
        const double width = (pageWidth - 2.0 * margin) * ColumnWeight(column) / total;
        lefts.push_back(x);
        widths.push_back(width);
        x += width;
    }
    const double gap = 2 * pixelsPerPoint;
    auto cell = [&](std::size_t k, double y, const std::string& text) {
        // The column less a gap on either side, turned from pixels into the points that Fitted
        // measures in.
        const double room = (widths[k] - 2 * gap) / pixelsPerPoint;
        const std::string shown = Fitted(text, room, kGridPoints);
        const double textWidth = TextWidthPoints(shown, kGridPoints) * pixelsPerPoint;
        const double at =
            LakesColumnIsNumber(content.columns[k]) ? lefts[k] + widths[k] - gap - textWidth : lefts[k] + gap;
        Text(canvas, kGridPoints, at, y, shown);
    };
    const double headingY = headingLine * L;
    for (std::size_t k = 0; k < content.columns.size(); ++k)
        cell(k, headingY, LakesColumnShortTitle(content.columns[k]));
    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(std::max(1, static_cast<int>(pixelsPerPoint / 2)));
    canvas.Polyline({{static_cast<double>(margin), headingY + L - L / 8.0},
                     {static_cast<double>(pageWidth - margin), headingY + L - L / 8.0}});

    // For a page past the last one, end is not above first, so no row is read.
    const std::size_t end = std::min(content.cells.size(), first + count);
    for (std::size_t r = first; r < end; ++r) {
        const double y = (headingLine + 1 + static_cast<int>(r - first)) * L;
        for (std::size_t k = 0; k < content.columns.size(); ++k) {
            const TrophicClass trophic = content.trophic[r][k];
            if (trophic != TrophicClass::None) {
                // The fill must come before the cell's text or it would cover it. Its top and
                // bottom are raised by the same L / 8, so that the fills of neighbouring rows
                // meet.
                canvas.SetBrushColor(TrophicClassColour(trophic));
                const double top = y - L / 8.0, bottom = y + L - L / 8.0;
                canvas.Polygon(
                    {{lefts[k], top}, {lefts[k] + widths[k], top}, {lefts[k] + widths[k], bottom}, {lefts[k], bottom}});
            }
            cell(k, y, content.cells[r][k]);
        }
    }
    const std::string footer = LakesReportFooter(content.tableName, page + 1, pages);
    const double footerWidth = TextWidthPoints(footer, kGridPoints) * pixelsPerPoint;
    Text(canvas, kGridPoints, (pageWidth - footerWidth) / 2, 49 * L, footer);
}

CommandOutcome PrintLakesSummary(const LakesReportContent& content, PagedPrintJob& job)
{
    // Asks for the summary's groups, not the cells: when a filter hides every lake, the first page
    // is still printed with its picture.
    if (content.summary.groups.empty()) return {kNoLakesToPrint};
    if (const Result begun = job.Begin(); !begun) return {begun.Error()};
    const int pages = LakesReportPageCount(content.cells.size());
    for (int page = 0; page < pages; ++page) {
        // Called only between two pages, so that no blank page follows the last.
        if (page > 0) job.NextPage();
        DrawLakesReportPage(job.Page(), job.PageWidth(), job.PageHeight(), job.PixelsPerPoint(), content, page);
    }
    if (const Result sent = job.End(); !sent) return {sent.Error()};
    return {};
}

}  // namespace vorande
