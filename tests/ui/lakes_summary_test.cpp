#include "ui/lakes_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "io/recording_canvas.h"
#include "ui/lakes_report.h"

namespace vorande {
namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

LakeRow Lake(std::string name, std::string region, double average, double reduction)
{
    LakeRow row;
    row.name = std::move(name);
    row.ecoRegion = std::move(region);
    row.numbers.fill(kNull);
    row.numbers[static_cast<std::size_t>(LakeNumber::AvgTsi)] = average;
    row.numbers[static_cast<std::size_t>(LakeNumber::LoadReduction)] = reduction;
    row.completed = true;
    if (std::isfinite(average)) row.shown[0] = std::to_string(static_cast<int>(std::lround(average)));
    return row;
}

// Three ecoregions; a WCP lake without an average; reductions -5, 0, 5, 10,
// 10.5 and 95 %, and one goal not solved.
LakesTable SixLakes(bool withGoal)
{
    LakesTable table;
    table.read = true;
    if (withGoal) table.goal = {0, "20", 0};
    table.rows = {Lake("a", "CHF", 60, -5),   Lake("b", "NLF", 45, 0),    Lake("c", "WCP", kNull, 5),
                  Lake("d", "NLF", 51, 10),   Lake("e", "CHF", 30, 10.5), Lake("f", "CHF", 80, 95),
                  Lake("g", "NLF", 55, kNull)};
    return table;
}

std::vector<DrawCall> Polygons(const RecordingCanvas& canvas, Rgb brush)
{
    std::vector<DrawCall> found;
    for (const DrawCall& call : canvas.Calls())
        if (call.kind == DrawCall::Kind::Polygon && call.brush == brush) found.push_back(call);
    return found;
}

bool HasText(const RecordingCanvas& canvas, const std::string& text)
{
    return std::any_of(canvas.Calls().begin(), canvas.Calls().end(), [&](const DrawCall& call) {
        return call.kind == DrawCall::Kind::SmoothText && call.text == text;
    });
}

// The scale's ends as drawn: the x of the first and the last tick (short
// vertical polylines) under the rows.
std::pair<double, double> ScaleEnds(const RecordingCanvas& canvas)
{
    std::vector<double> ticks;
    for (const DrawCall& call : canvas.Calls())
        if (call.kind == DrawCall::Kind::Polyline && call.points.size() == 2 && call.points[0].x == call.points[1].x)
            ticks.push_back(call.points[0].x);
    EXPECT_GE(ticks.size(), 11u);
    return {ticks.front(), ticks[10]};
}

double Fraction(double x, std::pair<double, double> ends) { return (x - ends.first) / (ends.second - ends.first); }

TEST(LakesSummary, ReductionClasses)
{
    struct Case {
        double pct;
        std::size_t bin;
    };
    const std::vector<Case> cases = {{-250, 0}, {-5, 0}, {0, 0},  {0.01, 1}, {5, 1},    {10, 1},
                                     {10.5, 2}, {20, 2}, {89, 9}, {95, 10},  {100, 10}, {150, 10}};
    for (const Case& c : cases) EXPECT_EQ(ReductionBin(c.pct), c.bin) << c.pct;
    EXPECT_EQ(ReductionBinCaption(0), "\u2264 0 %");
    EXPECT_EQ(ReductionBinCaption(1), "0\u201310");
    EXPECT_EQ(ReductionBinCaption(10), "90\u2013100");
}

TEST(LakesSummary, TheLakesAreGroupedByEcoregion)
{
    const LakesSummaryContent content = MakeLakesSummary(SixLakes(true), "lakes.csv");
    ASSERT_EQ(content.groups.size(), 3u);
    EXPECT_EQ(content.groups[0].ecoRegion, "NLF");
    EXPECT_EQ(content.groups[0].indices, (std::vector<double>{45, 51, 55}));
    EXPECT_EQ(content.groups[1].ecoRegion, "CHF");
    EXPECT_EQ(content.groups[1].indices, (std::vector<double>{60, 30, 80}));
    EXPECT_EQ(content.groups[2].ecoRegion, "WCP");
    EXPECT_TRUE(content.groups[2].indices.empty());
    EXPECT_EQ(content.groups[2].withoutIndex, 1u);
    // -5 and 0; 5 and 10; 10.5; 95; and g's goal not solved.
    const std::array<std::size_t, kReductionBins> counts = {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(content.reductionCounts, counts);
    EXPECT_EQ(content.withoutReduction, 1u);
}

TEST(LakesSummary, EachEcoregionsRangeIsShadedOnTheScale)
{
    const LakesSummaryContent content = MakeLakesSummary(SixLakes(false), "lakes.csv");
    RecordingCanvas canvas;
    DrawLakesSummary(canvas, {0, 0, 720, LakesSummaryHeight(content), 96.0 / 72.0}, content);
    const auto ends = ScaleEnds(canvas);
    // The average's typical ranges: NLF 45-51, CHF 46-59, WCP 63-73.
    const std::vector<DrawCall> ranges = Polygons(canvas, kSummaryRangeColour);
    ASSERT_EQ(ranges.size(), 3u);
    const double expected[3][2] = {{0.45, 0.51}, {0.46, 0.59}, {0.63, 0.73}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(Fraction(ranges[k].points[0].x, ends), expected[k][0], 1e-12);
        EXPECT_NEAR(Fraction(ranges[k].points[1].x, ends), expected[k][1], 1e-12);
    }
    // One row below the other, in the groups' order.
    EXPECT_LT(ranges[0].points[0].y, ranges[1].points[0].y);
    EXPECT_LT(ranges[1].points[0].y, ranges[2].points[0].y);
    EXPECT_TRUE(HasText(canvas, "NLF (3)"));
    EXPECT_TRUE(HasText(canvas, "WCP (1)"));
    EXPECT_TRUE(HasText(canvas, "eutrophic"));
    EXPECT_TRUE(Polygons(canvas, kSummaryBarColour).empty());
}

TEST(LakesSummary, EachLakeIsAMarkAtItsIndexInItsEcoregionsRow)
{
    const LakesSummaryContent content = MakeLakesSummary(SixLakes(false), "lakes.csv");
    RecordingCanvas canvas;
    DrawLakesSummary(canvas, {0, 0, 720, 300, 96.0 / 72.0}, content);
    const auto ends = ScaleEnds(canvas);
    const std::vector<DrawCall> marks = Polygons(canvas, kSummaryLakeColour);
    const std::vector<DrawCall> ranges = Polygons(canvas, kSummaryRangeColour);
    ASSERT_EQ(marks.size(), 6u);  // c has no average
    // A diamond: its top point at its centre's x.
    const double indices[] = {45, 51, 55, 60, 30, 80};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(Fraction(marks[k].points[0].x, ends), indices[k] / 100, 1e-12);
    // NLF's three above CHF's range, CHF's three below NLF's range.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_LT(marks[k].points[2].y, ranges[1].points[0].y);
    for (std::size_t k = 3; k < 6; ++k) EXPECT_GT(marks[k].points[0].y, ranges[0].points[2].y);
}

TEST(LakesSummary, WithAGoalTheReductionsAreBars)
{
    const LakesSummaryContent content = MakeLakesSummary(SixLakes(true), "lakes.csv");
    EXPECT_EQ(LakesSummaryHeight(content), kLakesSummaryHeight);
    RecordingCanvas canvas;
    DrawLakesSummary(canvas, {0, 0, 720, 440, 96.0 / 72.0}, content);
    const std::vector<DrawCall> bars = Polygons(canvas, kSummaryBarColour);
    ASSERT_EQ(bars.size(), 4u);  // the classes with lakes: 2, 2, 1, 1
    auto height = [](const DrawCall& bar) { return bar.points[2].y - bar.points[0].y; };
    EXPECT_DOUBLE_EQ(height(bars[0]), height(bars[1]));
    EXPECT_DOUBLE_EQ(height(bars[2]), height(bars[0]) / 2);
    EXPECT_DOUBLE_EQ(height(bars[3]), height(bars[0]) / 2);
    // The bars stand in their classes, left to right: 0, 1, 2 and 10 of 11.
    const double left = bars[0].points[0].x, width = (bars[1].points[0].x - left);
    EXPECT_NEAR((bars[2].points[0].x - left) / width, 2, 1e-9);
    EXPECT_NEAR((bars[3].points[0].x - left) / width, 10, 1e-9);
    EXPECT_TRUE(HasText(canvas, "Load reduction (%); 1 lake has no allowable load for the goal"));
    EXPECT_TRUE(HasText(canvas,
                        "Lakes by the load reduction needed. Goal: Total phosphorus (ug/L) at most 20, "
                        "50 % confidence"));
}

TEST(LakesSummary, TheSavedSvgHasTheTablesTitle)
{
    const std::string svg = LakesSummarySvg(MakeLakesSummary(SixLakes(true), "lakes.csv"));
    EXPECT_NE(svg.find("<title>lakes.csv</title>"), std::string::npos);
    EXPECT_NE(svg.find("<polygon"), std::string::npos);
    EXPECT_NE(svg.find("height=\"440\""), std::string::npos);
}

// ---- the printed summary ----------------------------------------------------

// A job of pages kept as drawing calls: 2400 x 3000 pixels at 300 dpi, a
// line step of 60.
class FakePagedJob : public PagedPrintJob {
public:
    Result Begin() override
    {
        ++begun;
        pages.emplace_back();
        return {};
    }
    Canvas& Page() override { return pages.back(); }
    int PageWidth() const override { return 2400; }
    int PageHeight() const override { return 3000; }
    double PixelsPerPoint() const override { return 300.0 / 72.0; }
    void NextPage() override { pages.emplace_back(); }
    Result End() override
    {
        ++ended;
        return {};
    }
    void Abort() override {}

    std::vector<RecordingCanvas> pages;
    int begun = 0, ended = 0;
};

// The texts of a page at the height of a line.
std::vector<std::string> TextsOnLine(const RecordingCanvas& page, int line)
{
    std::vector<std::string> found;
    for (const DrawCall& call : page.Calls())
        if (call.kind == DrawCall::Kind::SmoothText && call.points[0].y == 60.0 * line) found.push_back(call.text);
    return found;
}

LakesTable ManyLakes(std::size_t count)
{
    LakesTable table;
    table.read = true;
    for (std::size_t k = 1; k <= count; ++k) table.rows.push_back(Lake("Lake " + std::to_string(k), "NLF", 47, kNull));
    return table;
}

std::vector<std::size_t> All(const LakesTable& table)
{
    std::vector<std::size_t> view(table.rows.size());
    for (std::size_t k = 0; k < view.size(); ++k) view[k] = k;
    return view;
}

TEST(LakesReport, PagesForTheRows)
{
    struct Case {
        std::size_t rows;
        int pages;
    };
    const std::vector<Case> cases = {{0, 1}, {1, 1}, {23, 1}, {24, 2}, {67, 2}, {68, 3}, {287, 7}, {288, 8}};
    for (const Case& c : cases) EXPECT_EQ(LakesReportPageCount(c.rows), c.pages) << c.rows;
}

TEST(LakesReport, ThePictureThenTheRowsWithTheTableAndThePageOnEach)
{
    const LakesTable table = ManyLakes(30);
    FakePagedJob job;
    ASSERT_EQ(PrintLakesSummary(MakeLakesReport(table, All(table), "lakes.csv", {}), job).message, "");
    EXPECT_EQ(job.begun, 1);
    EXPECT_EQ(job.ended, 1);
    ASSERT_EQ(job.pages.size(), 2u);
    for (int page = 0; page < 2; ++page) {
        const RecordingCanvas& canvas = job.pages[static_cast<std::size_t>(page)];
        EXPECT_EQ(TextsOnLine(canvas, 1), (std::vector<std::string>{"VORANDE lakes summary: lakes.csv"}));
        EXPECT_EQ(TextsOnLine(canvas, 49),
                  (std::vector<std::string>{"lakes.csv, page " + std::to_string(page + 1) + " of 2"}));
    }
    // Page 1: the picture, the heading on line 24, lakes 1 to 23 on 25 to 47.
    EXPECT_TRUE(HasText(job.pages[0], "NLF (30)"));
    EXPECT_EQ(TextsOnLine(job.pages[0], 24).front(), "Lake");
    EXPECT_EQ(TextsOnLine(job.pages[0], 25).front(), "Lake 1");
    EXPECT_EQ(TextsOnLine(job.pages[0], 47).front(), "Lake 23");
    EXPECT_TRUE(TextsOnLine(job.pages[0], 48).empty());
    // Page 2: no picture, the heading on line 3, lakes 24 to 30 from line 4.
    EXPECT_FALSE(HasText(job.pages[1], "NLF (30)"));
    EXPECT_EQ(TextsOnLine(job.pages[1], 3).front(), "Lake");
    EXPECT_EQ(TextsOnLine(job.pages[1], 4).front(), "Lake 24");
    EXPECT_EQ(TextsOnLine(job.pages[1], 10).front(), "Lake 30");
    EXPECT_TRUE(TextsOnLine(job.pages[1], 11).empty());
    // An average of 47 is mesotrophic: its cell is shaded so.
    EXPECT_FALSE(Polygons(job.pages[1], TrophicClassColour(TrophicClass::Mesotrophic)).empty());
}

TEST(LakesReport, TheRowsFollowTheGridsOrderAndLongTextsAreCut)
{
    LakesTable table = ManyLakes(3);
    table.rows[1].name = "A lake whose name runs on far beyond its column of the printed page";
    FakePagedJob job;
    ASSERT_EQ(PrintLakesSummary(MakeLakesReport(table, {2, 1}, "t.csv", {}), job).message, "");
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(TextsOnLine(job.pages[0], 25).front(), "Lake 3");
    const std::string cut = TextsOnLine(job.pages[0], 26).front();
    EXPECT_EQ(cut.rfind("A lake whose", 0), 0u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_TRUE(TextsOnLine(job.pages[0], 27).empty());
    // The subtitle says how many of the table's lakes are shown.
    bool said = false;
    for (const DrawCall& call : job.pages[0].Calls()) said = said || call.text == "3 lakes, 2 shown";
    EXPECT_TRUE(said);
}

TEST(LakesReport, ATableWithoutLakesPrintsNothing)
{
    LakesTable table;
    table.read = true;
    FakePagedJob job;
    EXPECT_EQ(PrintLakesSummary(MakeLakesReport(table, {}, "t.csv", {}), job).message, kNoLakesToPrint);
    EXPECT_EQ(job.begun, 0);
}

}  // namespace
}  // namespace vorande
