#include "ui/lakes_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ui/main_window.h"

namespace vorande {
namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

std::string Example(const std::string& name)
{
    std::ifstream file(std::string(VORANDE_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

LakesTable Screen(const std::string& bytes, const LakesGoal& goal = {}, const std::string& name = "t.csv",
                  const std::optional<std::string>& sheet = std::nullopt)
{
    Expected<TableOptions> read = LakesTableOptions(name, goal, sheet);
    EXPECT_TRUE(read);
    TableOptions options = read ? std::move(*read) : TableOptions{};
    options.threads = 2;
    return ScreenLakesForWindow(bytes, name, options, goal);
}

// A row made by hand: its average index box and ecoregion, the rest empty.
LakeRow Row(std::string name, std::string region, std::string average, double averageNumber = kNull,
            bool completed = true)
{
    LakeRow row;
    row.name = std::move(name);
    row.ecoRegion = std::move(region);
    row.shown[0] = std::move(average);
    row.numbers.fill(kNull);
    row.numbers[0] = averageNumber;
    row.completed = completed;
    return row;
}

// ---- what the table is screened for ---------------------------------------

TEST(LakesTable, TheArgumentsAreVorandeRunsForTheGoal)
{
    struct Case {
        LakesGoal goal;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases = {
        {{}, {"--csv", "--values", "--lakes", "t.csv"}},
        {{0, "20", 1}, {"--csv", "--values", "--target", "tp=20", "--confidence", "75", "--lakes", "t.csv"}},
        {{2, "1.5", 3}, {"--csv", "--values", "--target", "secchi=1.5", "--confidence", "95", "--lakes", "t.csv"}},
        // The bloom goal carries the model's error already: no confidence.
        {{4, "10", 2}, {"--csv", "--values", "--target", "bloom20=10", "--lakes", "t.csv"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LakesTableArguments("t.csv", c.goal), c.arguments);
}

TEST(LakesTable, ASheetChosenIsNamedBeforeTheTable)
{
    EXPECT_EQ(LakesTableArguments("w.xlsx", {}, "Dates"),
              (std::vector<std::string>{"--csv", "--values", "--sheet", "Dates", "--lakes", "w.xlsx"}));
    EXPECT_EQ(LakesTableArguments("w.ods", {1, "8", 2}, "2"),
              (std::vector<std::string>{"--csv", "--values", "--target", "chla=8", "--confidence", "90", "--sheet", "2",
                                        "--lakes", "w.ods"}));
}

// The workbooks of tests/table/workbooks (made with xlsxwriter and
// LibreOffice, their scripts beside them): sheets "Lakes" (five lakes),
// "Dates" (two) and "Merged".
TEST(LakesTable, AWorkbookTellsItsSheetsAndTheWindowsWayToAnother)
{
    for (const char* workbook : {"lakes_libreoffice.xlsx", "lakes_libreoffice.ods"}) {
        const std::string bytes = ReadFile(std::string(VORANDE_SOURCE_DIR "/tests/table/workbooks/") + workbook);
        const LakesTable first = Screen(bytes, {}, "w.xlsx");
        ASSERT_TRUE(first.read) << first.notices;
        EXPECT_EQ(first.sheets, (std::vector<std::string>{"Lakes", "Dates", "Merged"})) << workbook;
        EXPECT_FALSE(first.sheet.has_value());
        EXPECT_EQ(first.rows.size(), 5u);
        EXPECT_NE(first.notices.find("w.xlsx: sheet \"Lakes\" is read (1 of 3; choose another in the Sheet box)\n"),
                  std::string::npos)
            << first.notices;
        EXPECT_EQ(first.notices.find("--sheet"), std::string::npos) << first.notices;

        const LakesTable dates = Screen(bytes, {}, "w.xlsx", "Dates");
        EXPECT_EQ(dates.sheet, "Dates");
        EXPECT_EQ(dates.sheets.size(), 3u);
        ASSERT_EQ(dates.rows.size(), 2u) << workbook;
        EXPECT_FALSE(dates.rows[1].completed);
        EXPECT_NE(dates.notices.find("sheet \"Dates\" is read (2 of 3)\n"), std::string::npos) << dates.notices;
    }
    EXPECT_TRUE(Screen(Example("lakes.csv")).sheets.empty());
}

TEST(LakesTable, TheWindowsGoalBoxFollowsTheLoadTargetDialogsKinds)
{
    const std::vector<std::string> captions = LakesGoalKindCaptions();
    ASSERT_EQ(captions.size(), 6u);
    EXPECT_EQ(captions[0], "No goal");
    EXPECT_EQ(captions[1], "Total phosphorus (ug/L)");

    // The suggestions: 20 ug/L of TP, 10 ug/L of chlorophyll a, 2 m, an
    // index of 50, 10 % of the time.
    struct Case {
        LakesGoal from;
        int kind;
        LakesGoal to;
    };
    const std::vector<Case> cases = {
        {{0, "20", 1}, 1, {1, "10", 1}},    // at TP's suggestion: chlorophyll a's
        {{0, "33", 1}, 2, {2, "33", 1}},    // typed: it stays
        {{1, "20", 1}, 3, {3, "20", 1}},    // TP's suggestion typed for chlorophyll a stays
        {{0, "20", 2}, -1, {-1, "20", 2}},  // no goal keeps the value and confidence
        {{-1, "20", 2}, 2, {2, "2", 2}},    // from no goal, a suggestion follows the kind
        {{-1, "", 0}, 3, {3, "50", 0}},    {{-1, "7", 0}, 0, {0, "7", 0}},
    };
    for (const Case& c : cases) {
        const LakesGoal to = LakesGoalKindChange(c.from, c.kind);
        EXPECT_EQ(to.kindIndex, c.to.kindIndex) << c.from.kindIndex << " to " << c.kind;
        EXPECT_EQ(to.valueText, c.to.valueText) << c.from.kindIndex << " to " << c.kind;
        EXPECT_EQ(to.confidenceIndex, c.to.confidenceIndex);
    }

    EXPECT_FALSE(LakesGoalTakesConfidence({}));
    EXPECT_TRUE(LakesGoalTakesConfidence({0, "20", 0}));
    EXPECT_FALSE(LakesGoalTakesConfidence({4, "10", 0}));  // the bloom goal

    EXPECT_EQ(LakesGoalProblem({}), "");
    EXPECT_EQ(LakesGoalProblem({-1, "abc", 0}), "");
    EXPECT_EQ(LakesGoalProblem({0, "20", 1}), "");
    EXPECT_EQ(LakesGoalProblem({2, "1.5", 1}), "");
    EXPECT_EQ(LakesGoalProblem({0, "", 1}), "Type the goal's value, or choose No goal.");
    EXPECT_EQ(LakesGoalProblem({0, "abc", 1}), "The goal's value \"abc\" is not a number.");
}

TEST(LakesTable, AGoalThatIsNoNumberIsTheCommandsUsageProblem)
{
    const Expected<TableOptions> read = LakesTableOptions("t.csv", {0, "twenty", 0});
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), "--target value \"twenty\" is not a number");
}

TEST(LakesTable, TheGoalsLine)
{
    EXPECT_EQ(LakesGoalText({}), "");
    EXPECT_EQ(LakesGoalText({0, "20", 1}), "Goal: Total phosphorus (ug/L) at most 20, 75 % confidence");
    EXPECT_EQ(LakesGoalText({2, "2", 0}), "Goal: Secchi depth (m) at least 2, 50 % confidence");
    EXPECT_EQ(LakesGoalText({4, "10", 3}), "Goal: Chlorophyll a above 20 ug/L (% of time) at most 10");
}

// ---- the screened table ----------------------------------------------------

TEST(LakesTable, EveryLakeIsARowWithTheSheetItWasScreenedFrom)
{
    const LakesTable table = Screen(Example("unsampled_lakes.csv"));
    ASSERT_TRUE(table.read);
    EXPECT_EQ(table.status, 0);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].name, "Birch Lake");
    EXPECT_EQ(table.rows[0].line, 2u);
    EXPECT_EQ(table.rows[0].shown[0], "47");  // examples/README.md: Birch Lake's indices
    EXPECT_EQ(table.rows[0].shown[1], "49");
    EXPECT_TRUE(table.rows[0].completed);
    // Tamarack Lake, line 3: "3.1,,,2.1", not sampled for TP and chlorophyll a.
    const LakeRow& tamarack = table.rows[1];
    EXPECT_EQ(tamarack.line, 3u);
    EXPECT_EQ(tamarack.ecoRegion, "NLF");
    EXPECT_EQ(LakesCellText(tamarack, LakesColumn::NotSampled, {}), "TP; Chl a");
    EXPECT_EQ(LakesCellText(tamarack, LakesColumn::ObsTp, {}), "NA");
    EXPECT_TRUE(std::isnan(tamarack.Number(LakeNumber::ObsTp)));
    EXPECT_EQ(tamarack.sheet.LakeName, "Tamarack Lake");
    EXPECT_EQ(tamarack.sheet.MeanDepthText, "3.1");
    EXPECT_EQ(tamarack.sheet.ObsSecchiText, "2.1");
    EXPECT_EQ(tamarack.sheet.StreamPText, "52");  // NLF's default
    // The notices without the command's name.
    EXPECT_EQ(table.notices.find("vorande-run:"), std::string::npos);
    EXPECT_EQ(table.notices.rfind("t.csv: ", 0), 0u) << table.notices;
    EXPECT_NE(table.notices.find("numbers are read with a decimal point"), std::string::npos);
}

TEST(LakesTable, ARowThatCannotRunKeepsItsNameRegionAndMessage)
{
    const LakesTable table =
        Screen("LakeName,EcoRegion,WatAreaText,SurfAreaText,MeanDepthText,ObsTPText\nBad,NLF,x,3,4,5\nShort,CHF\n");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.status, 1);
    EXPECT_FALSE(table.rows[0].completed);
    EXPECT_EQ(table.rows[0].ecoRegion, "NLF");
    EXPECT_EQ(LakesCellText(table.rows[0], LakesColumn::Message, {}), "WatAreaText 'x' is not a number.");
    EXPECT_EQ(LakesCellText(table.rows[1], LakesColumn::Message, {}), "The row has 2 fields but the header names 6");
    EXPECT_EQ(LakesCellText(table.rows[1], LakesColumn::AvgTsi, {}), "");
}

TEST(LakesTable, ARefusedTableHasNoRowsAndSaysWhy)
{
    const LakesTable table = Screen("LakeName,LakeName\nA,B\n");
    EXPECT_FALSE(table.read);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.notices.find("LakeName"), std::string::npos) << table.notices;
    EXPECT_EQ(table.notices.rfind("t.csv: ", 0), 0u) << table.notices;
}

TEST(LakesTable, ACancelledScreeningKeepsNoRow)
{
    std::string bytes = Example("lakes.csv");
    LakesGoal goal;
    Expected<TableOptions> read = LakesTableOptions("t.csv", goal);
    ASSERT_TRUE(read);
    const TableOptions& options = *read;
    LakesProgress progress;
    progress.cancel = true;
    const LakesTable table = ScreenLakesForWindow(bytes, "t.csv", options, goal, &progress);
    EXPECT_TRUE(table.cancelled);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(progress.rowsDone.load(), 0u);
}

TEST(LakesTable, TheRowsAreCountedAsTheyCome)
{
    const std::string bytes = Example("lakes.csv");
    EXPECT_EQ(ExpectedTableRows(bytes), 6u);  // six lakes under the header
    EXPECT_EQ(ExpectedTableRows("a,b\n1,2"), 1u);
    EXPECT_EQ(ExpectedTableRows(std::string("PK\x03\x04rest", 8)), 0u);
    Expected<TableOptions> read = LakesTableOptions("t.csv", {});
    ASSERT_TRUE(read);
    const TableOptions& options = *read;
    LakesProgress progress;
    const LakesTable table = ScreenLakesForWindow(bytes, "t.csv", options, {}, &progress);
    EXPECT_EQ(progress.rowsDone.load(), 6u);
    EXPECT_EQ(table.rows.size(), 6u);
}

TEST(LakesTable, AGoalGivesEachLakeItsAllowableLoadAndReduction)
{
    // watershed_sources.csv at tp=40, 75 %: examples/README.md gives Birch
    // Lake's allowable load as 394.10090205101915 kg/yr and Clearwater Lake's
    // controllable cut; its load reduction is 100 (1 - allowable / today's).
    const LakesTable table = Screen(Example("watershed_sources.csv"), {0, "40", 1});
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_DOUBLE_EQ(table.rows[0].Number(LakeNumber::AllowableLoad), 394.10090205101915);
    EXPECT_EQ(LakesCellText(table.rows[0], LakesColumn::AllowableLoad, {}), "394");
    // Long Lake gives sources and a Stream P: no run, no allowable load.
    EXPECT_FALSE(table.rows[3].completed);
    EXPECT_EQ(LakesCellText(table.rows[3], LakesColumn::AllowableLoad, {}), "");
    // Birch Lake runs on its sources' Stream P, 70.839130434777 ug/L; its
    // sheet types it as Apply Stream P does, to three decimals.
    EXPECT_EQ(table.rows[0].sheet.StreamPText, "70.839");
}

TEST(LakesTable, ARowsSheetCalculatesInTheMainWindowAsTheRowWas)
{
    const LakesTable table = Screen(Example("lakes.csv"));
    ASSERT_EQ(table.rows.size(), 6u);
    for (const LakeRow& row : table.rows) {
        MainWindowState state;
        state.sheet = row.sheet;
        ASSERT_EQ(CalcButtonClick(state).message, "") << row.name;
        EXPECT_EQ(state.texts.AvgTSIeditBox, row.shown[0]) << row.name;
        EXPECT_EQ(state.texts.CompStringGrid.Cell(2, 1), row.shown[5]) << row.name;
        EXPECT_EQ(state.texts.CompStringGrid.Cell(2, 3), row.shown[9]) << row.name;
    }
}

// ---- the grid's texts and colours ------------------------------------------

TEST(LakesTable, CellTexts)
{
    LakeRow row = Row("Birch Lake", "NLF", "47", 46.97);
    row.shown[6] = "6.5";
    row.shown[7] = "1,864.2";
    row.notSampled = "ObsTPText; ObsSecchiText";
    const Separators comma{",", "."};
    struct Case {
        double allowable, reduction;
        Separators separators;
        bool grouping;
        std::string load, cut, obsChla, predChla;
    };
    const std::vector<Case> cases = {
        {369.7802, -109.50721, {}, true, "370", "-109.5%", "6.5", "1,864.2"},
        {12345.6, 27.74, {}, true, "12,346", "27.7%", "6.5", "1,864.2"},
        {12345.6, 1234.56, {}, false, "12346", "1234.6%", "6.5", "1864.2"},
        {5.123, 0.04, {}, true, "5.1", "0.0%", "6.5", "1,864.2"},
        {0.0456, 89.81, {}, true, "0.046", "89.8%", "6.5", "1,864.2"},
        {12345.6, 1234.56, comma, true, "12.346", "1.234,6%", "6,5", "1.864,2"},
        {kNull, kNull, {}, true, "", "", "6.5", "1,864.2"},
    };
    for (const Case& c : cases) {
        row.numbers[static_cast<std::size_t>(LakeNumber::AllowableLoad)] = c.allowable;
        row.numbers[static_cast<std::size_t>(LakeNumber::LoadReduction)] = c.reduction;
        EXPECT_EQ(LakesCellText(row, LakesColumn::AllowableLoad, c.separators, c.grouping), c.load);
        EXPECT_EQ(LakesCellText(row, LakesColumn::LoadReduction, c.separators, c.grouping), c.cut);
        EXPECT_EQ(LakesCellText(row, LakesColumn::ObsChla, c.separators, c.grouping), c.obsChla);
        EXPECT_EQ(LakesCellText(row, LakesColumn::PredChla, c.separators, c.grouping), c.predChla);
    }
    EXPECT_EQ(LakesCellText(row, LakesColumn::NotSampled, {}), "TP; Secchi");
    EXPECT_EQ(LakesCellText(row, LakesColumn::Lake, {}), "Birch Lake");
    EXPECT_EQ(LakesCellText(row, LakesColumn::EcoRegion, {}), "NLF");
}

TEST(LakesTable, TheGridHasTheGoalsColumnsOnlyWithAGoal)
{
    EXPECT_EQ(LakesGridColumns(false).size(), 14u);
    const std::vector<LakesColumn> withGoal = LakesGridColumns(true);
    ASSERT_EQ(withGoal.size(), 16u);
    EXPECT_EQ(withGoal[12], LakesColumn::AllowableLoad);
    EXPECT_EQ(withGoal[13], LakesColumn::LoadReduction);
    EXPECT_EQ(withGoal.back(), LakesColumn::Message);
}

TEST(LakesTable, CarlsonsTrophicStates)
{
    struct Case {
        double index;
        TrophicClass trophic;
    };
    const std::vector<Case> cases = {
        {-3, TrophicClass::Oligotrophic}, {0, TrophicClass::Oligotrophic},    {39.99, TrophicClass::Oligotrophic},
        {40, TrophicClass::Mesotrophic},  {49.99, TrophicClass::Mesotrophic}, {50, TrophicClass::Eutrophic},
        {69.99, TrophicClass::Eutrophic}, {70, TrophicClass::Hypereutrophic}, {130, TrophicClass::Hypereutrophic},
        {kNull, TrophicClass::None},
    };
    for (const Case& c : cases) EXPECT_EQ(CarlsonClass(c.index), c.trophic) << c.index;
}

TEST(LakesTable, AnIndexCellIsColouredByTheIndexItShows)
{
    struct Case {
        std::string shown;
        LakesColumn column;
        TrophicClass trophic;
    };
    // 49.6 shows "50": the cell reads eutrophic, as its box.
    const std::vector<Case> cases = {
        {"50", LakesColumn::AvgTsi, TrophicClass::Eutrophic},
        {"49", LakesColumn::TpTsi, TrophicClass::Mesotrophic},
        {"39", LakesColumn::ChlaTsi, TrophicClass::Oligotrophic},
        {"70", LakesColumn::SecchiTsi, TrophicClass::Hypereutrophic},
        {"NA", LakesColumn::AvgTsi, TrophicClass::None},
        {"", LakesColumn::AvgTsi, TrophicClass::None},
        {"50", LakesColumn::ObsTp, TrophicClass::None},
    };
    for (const Case& c : cases) {
        LakeRow row = Row("L", "NLF", "");
        row.shown = {c.shown, c.shown, c.shown, c.shown, c.shown, c.shown, c.shown, c.shown, c.shown, c.shown};
        EXPECT_EQ(LakesCellTrophicClass(row, c.column), c.trophic) << c.shown;
    }
    EXPECT_NE(TrophicClassColour(TrophicClass::Eutrophic), TrophicClassColour(TrophicClass::Mesotrophic));
}

TEST(LakesTable, AboveItsEcoregionsRange)
{
    // The average's typical ranges: NLF 45-51, CHF 46-59, WCP 63-73, any
    // other text (NGP) 66-77.
    struct Case {
        std::string region, average;
        bool exceeds;
    };
    const std::vector<Case> cases = {
        {"NLF", "51", false}, {"NLF", "52", true}, {"CHF", "59", false}, {"CHF", "60", true},  {"WCP", "74", true},
        {"NGP", "77", false}, {"NGP", "78", true}, {"XYZ", "78", true},  {"NLF", "NA", false}, {"NLF", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceedsEcoRegionRange(Row("L", c.region, c.average)), c.exceeds) << c.region << " " << c.average;
}

// ---- filters and order -----------------------------------------------------

std::vector<LakeRow> FiveLakes()
{
    return {Row("Birch", "NLF", "47", 46.97), Row("Mud", "CHF", "64", 63.8), Row("Otter", "WCP", "NA"),
            Row("Long", "NLF", "", kNull, false), Row("Rice", "NLF", "9", 9.2)};
}

// A filter of an ecoregion ("" for every one), a completion and the range.
LakesFilter Filter(const std::string& region, LakesCompletion completion, bool exceeds)
{
    LakesFilter filter;
    if (!region.empty()) filter.ecoRegion = region;
    filter.completion = completion;
    filter.exceedsRangeOnly = exceeds;
    return filter;
}

TEST(LakesTable, Filters)
{
    const std::vector<LakeRow> rows = FiveLakes();
    struct Case {
        std::string region;
        LakesCompletion completion;
        bool exceeds;
        std::vector<std::size_t> shown;
    };
    const std::vector<Case> cases = {
        {"", LakesCompletion::All, false, {0, 1, 2, 3, 4}},
        {"NLF", LakesCompletion::All, false, {0, 3, 4}},
        {"", LakesCompletion::Completed, false, {0, 1, 2, 4}},
        {"", LakesCompletion::NotCompleted, false, {3}},
        // Mud Lake's 64 is above CHF's 59.
        {"", LakesCompletion::All, true, {1}},
        {"NLF", LakesCompletion::Completed, true, {}},
        {"ABC", LakesCompletion::All, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LakesView(rows, Filter(c.region, c.completion, c.exceeds), {}), c.shown) << c.region;
}

TEST(LakesTable, NumbersSortAsNumbersWithEmptyCellsLast)
{
    const std::vector<LakeRow> rows = FiveLakes();
    // 9.2 < 46.97 < 63.8 as numbers ("9" would follow "64" as text); Otter
    // ("NA") and Long ("") have no number and stay last, in table order.
    EXPECT_EQ(LakesView(rows, {}, {LakesColumn::AvgTsi, false}), (std::vector<std::size_t>{4, 0, 1, 2, 3}));
    EXPECT_EQ(LakesView(rows, {}, {LakesColumn::AvgTsi, true}), (std::vector<std::size_t>{1, 0, 4, 2, 3}));
    EXPECT_EQ(LakesView(rows, {}, {LakesColumn::Lake, false}), (std::vector<std::size_t>{0, 3, 1, 2, 4}));
    EXPECT_EQ(LakesView(rows, {}, {LakesColumn::Lake, true}), (std::vector<std::size_t>{4, 2, 1, 3, 0}));
    // Equal ecoregions keep the table's order, both ways.
    EXPECT_EQ(LakesView(rows, {}, {LakesColumn::EcoRegion, false}), (std::vector<std::size_t>{1, 0, 3, 4, 2}));
    EXPECT_EQ(LakesView(rows, {}, {LakesColumn::EcoRegion, true}), (std::vector<std::size_t>{2, 0, 3, 4, 1}));
    // A message only where a lake did not run: the rest are empty, last.
    std::vector<LakeRow> messages = rows;
    messages[3].message = "WatAreaText 'x' is not a number.";
    messages[1].message = "Invalid Input Parameter!";
    messages[1].completed = false;
    EXPECT_EQ(LakesView(messages, {}, {LakesColumn::Message, false}), (std::vector<std::size_t>{1, 3, 0, 2, 4}));
}

TEST(LakesTable, EcoregionsInTheirOwnOrderThenTheOthers)
{
    const std::vector<LakeRow> rows = {Row("a", "WCP", ""), Row("b", "XYZ", ""), Row("c", "NLF", ""),
                                       Row("d", "ABC", ""), Row("e", "NLF", ""), Row("f", "NGP", "")};
    EXPECT_EQ(LakesEcoRegions(rows), (std::vector<std::string>{"NLF", "WCP", "NGP", "ABC", "XYZ"}));
}

TEST(LakesTable, SelectedRowsAreCopiedAsTabSeparatedText)
{
    std::vector<LakeRow> rows = FiveLakes();
    rows[1].message = "a\tb\nc";
    rows[1].completed = false;
    const std::vector<LakesColumn> columns = {LakesColumn::Lake, LakesColumn::AvgTsi, LakesColumn::Message};
    EXPECT_EQ(LakesCopyText(rows, {4, 1}, columns, {}),
              "Lake\tAverage TSI\tMessage\r\n"
              "Rice\t9\t\r\n"
              "Mud\t64\ta b c\r\n");
}

TEST(LakesTable, NoticesLoseTheCommandsName)
{
    EXPECT_EQ(WindowNotices("vorande-run: t.csv: one\nvorande-run: t.csv: two\n"), "t.csv: one\nt.csv: two\n");
    EXPECT_EQ(WindowNotices("plain"), "plain");
    EXPECT_EQ(WindowNotices(""), "");
    EXPECT_EQ(NoticesNamed("/d/t.csv: one\nall 2 lakes completed\n/d/t.csv: /d/t.csv: two", "/d/t.csv", "t.csv"),
              "t.csv: one\nall 2 lakes completed\nt.csv: /d/t.csv: two");
}

}  // namespace
}  // namespace vorande
