// What a desktop user expects of the windows, in the core: the scenario table
// as tab-separated text, the picture's data as CSV, a file dropped on the
// main window, the tool tips, and the printed page of an unsampled lake with
// its predictions' marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "io/recording_canvas.h"
#include "io/report.h"
#include "tests/io/file_test_support.h"
#include "tests/support/fake_print_job.h"
#include "tests/support/test_lake.h"
#include "ui/file_commands.h"
#include "ui/load_response_view.h"
#include "ui/load_sources_dialog.h"
#include "ui/print_commands.h"
#include "ui/tool_tips.h"

namespace vorande {
namespace {

using testing_support::TempFolder;

ScenarioTableView Table()
{
    ScenarioTableView table;
    table.headings = {"Scenario", "Load (kg/yr)", "Predicted", "", "Calibrated"};
    table.rows = {{"Today", "149.6", "18.3", "", "30.0"}, {"Cut 10 %", "137.6", "17.3", "", "28.3"}};
    return table;
}

TEST(ScenarioCopy, IsTabSeparatedWithTheHeadingsAndWithoutAnEmptyColumn)
{
    EXPECT_EQ(ScenarioTableText(Table(), {0, 1}, {0, 1, 2, 3, 4}),
              "Scenario\tLoad (kg/yr)\tPredicted\tCalibrated\n"
              "Today\t149.6\t18.3\t30.0\n"
              "Cut 10 %\t137.6\t17.3\t28.3\n");
    // A selection: the second row's load and prediction, under their headings.
    EXPECT_EQ(ScenarioTableText(Table(), {1, 1}, {1, 2}), "Load (kg/yr)\tPredicted\n137.6\t17.3\n");
    // Out of range, or nothing shown: nothing.
    EXPECT_EQ(ScenarioTableText(Table(), {7}, {3, 9}), "");
    EXPECT_EQ(ScenarioTableText(Table(), {5}, {0}), "Scenario\n");
}

TEST(ResponseData, IsThePicturesPointsAsVorandeRunWritesThem)
{
    fixtures::TestLake lake;
    lake.sheet.LakeName = "Birch, \"the\" lake";
    ASSERT_EQ(lake.Run().message, "");
    LoadTargetDialogState goal;
    goal.valueText = "15";
    goal.confidenceIndex = 2;
    const LoadResponseView view = ShowLoadResponse(lake.sheet, lake.run, goal, lake.separators);
    ASSERT_TRUE(view.hasResponse);
    const std::string csv = ResponseDataCsv(view, "lake.vrd", lake.sheet.LakeName);
    const std::string header =
        "source,line,LakeName,phos_load_kg_yr,pred_tp_ug_l,pred_tp_bound_ug_l,pred_chla_ug_l,pred_chla_bound_ug_l,"
        "pred_secchi_m,pred_secchi_bound_m,case_c_exceed_20\r\n";
    ASSERT_EQ(csv.rfind(header, 0), 0u);
    // A row a point, each ended by CR LF, the name quoted as CSV quotes it.
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), view.chart.response.curve.size() + 1);
    EXPECT_EQ(csv.find("\r\nlake.vrd,,\"Birch, \"\"the\"\" lake\","), header.size() - 2);
    // Without a response: the header alone.
    // (Named: g++ 12 at -O3 takes a temporary's strings for uninitialised.)
    const LoadResponseView noResponse;
    EXPECT_EQ(ResponseDataCsv(noResponse, "", ""), header);
    EXPECT_EQ(ResponseDataPath("points"), "points.csv");
    EXPECT_EQ(ResponseDataPath("points.CSV"), "points.CSV");

    TempFolder folder;
    const std::string path = folder.Path("points.csv");
    ASSERT_TRUE(SaveResponseData(view, "lake.vrd", lake.sheet.LakeName, path));
    EXPECT_EQ(testing_support::ReadBytes(path), csv);
    EXPECT_FALSE(SaveResponseData(view, "", "", folder.Path("no/such/points.csv")));
}

TEST(DroppedFiles, AModelRunFileOpensAsOpenDoesAndATableGoesToTheLakesWindow)
{
    const std::string birch = VORANDE_SOURCE_DIR "/examples/birch_lake_nlf.vrd";
    MainWindowState state;
    const DropOutcome opened = DropFiles(state, {birch});
    EXPECT_TRUE(opened.opened);
    EXPECT_EQ(opened.outcome.message, "");
    EXPECT_EQ(opened.lakesTable, "");
    EXPECT_EQ(state.sheet.LakeName, "Birch Lake");
    EXPECT_TRUE(state.run.Calculated);
    EXPECT_EQ(state.openFileName, birch);

    // A table is not read here (none of these exists): its path goes back
    // to the window, and the sheet and Open's last choice stay.
    const InputSheet before = state.sheet;
    for (const char* table :
         {"/data/lakes.csv", "/data/LAKES.XLSX", "/data/lakes.ods", "/data/lakes.tsv", "/data/l.txt", "/data/l.xls"}) {
        const DropOutcome dropped = DropFiles(state, {table});
        EXPECT_FALSE(dropped.opened) << table;
        EXPECT_EQ(dropped.outcome.message, "") << table;
        EXPECT_EQ(dropped.lakesTable, table);
    }
    const DropOutcome two = DropFiles(state, {birch, birch});
    EXPECT_FALSE(two.opened);
    EXPECT_EQ(two.outcome.message.rfind("Drop one file at a time", 0), 0u);
    EXPECT_EQ(two.lakesTable, "");
    EXPECT_EQ(state.sheet, before);
    EXPECT_EQ(state.openFileName, birch);
    EXPECT_FALSE(DropFiles(state, {}).opened);

    // Any other file goes through Open's checks.
    TempFolder folder;
    const std::string notes = folder.Path("notes.dat");
    testing_support::WriteBytes(notes, "Not a model-run file\r\n");
    const DropOutcome checked = DropFiles(state, {notes});
    EXPECT_TRUE(checked.opened);
    EXPECT_EQ(checked.outcome.message, "Invalid Input File!");
    EXPECT_EQ(checked.lakesTable, "");
}

TEST(ToolTips, TellTheUnitsTheGoalsAndTheConfidence)
{
    for (const char* name :
         {"EcoRegComboBox", "WareaEditBox", "WareaComboBox", "TPeditBox", "AlkalinityUnitComboBox", "PhosLoadUnits",
          "GoalComboBox", "ConfidenceComboBox", "ScenarioGrid", "UndoApplyBtn", "SaveDataBtn", "SourcesGrid"}) {
        const char* tip = ControlToolTip(name);
        ASSERT_NE(tip, nullptr) << name;
        EXPECT_EQ(std::string(tip).back(), '.') << name;
    }
    EXPECT_EQ(ControlToolTip("CalcButton"), nullptr);  // the tool bar keeps its own
    EXPECT_NE(std::string(ControlToolTip("ConfidenceComboBox")).find("upper bound"), std::string::npos);
    const char* units[] = {"ug/L of total phosphorus", "ug/L of chlorophyll a", "m of Secchi depth",
                           "trophic state index", "% of the time"};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_NE(std::string(GoalValueToolTip(kind)).find(units[kind]), std::string::npos) << kind;
    for (int column = 0; column < kSourceColumnCount; ++column)
        EXPECT_NE(LoadSourceColumnToolTip(static_cast<SourceColumn>(column)), nullptr) << column;
    EXPECT_NE(std::string(LoadSourceColumnToolTip(SourceColumn::Likely)).find("kg/ha/yr"), std::string::npos);
}

std::vector<DrawCall> Lines(const RecordingCanvas& canvas, Rgb pen)
{
    std::vector<DrawCall> lines;
    for (const DrawCall& call : canvas.Calls())
        if (call.kind == DrawCall::Kind::Line && call.pen == pen) lines.push_back(call);
    return lines;
}

// The page of 2400 × 3000: L 60, C 300, S 12; bar k's middle at 33 L + L/2
// + 2 k L = 2010 + 120 k; a dot a line of L/2 = 30 wide, L/8 = 7 long.
TEST(UnsampledReport, MarksThePredictionsAsTheScreenDoes)
{
    fixtures::TestLake lake;
    lake.sheet.ObsChlrAText = "";
    ModelContext context = lake.Context();
    ASSERT_EQ(RunModel(lake.sheet, context, {}, Observations::MayBeMissing).end, RunEnd::Calculated);
    const TrophicState predicted{40.4, 45.5, 50, -2.5};
    RecordingCanvas canvas;
    DrawReport(canvas, 2400, 3000, lake.sheet, lake.texts, lake.run.NotSampled, &predicted);
    // Yellow dots in the lower halves: 3 C + 12 × the index rounded half away from zero.
    const std::vector<DrawCall> yellow = Lines(canvas, kReportPredictedMark);
    ASSERT_EQ(yellow.size(), 4u);
    const int xs[] = {900 + 12 * 40, 900 + 12 * 46, 900 + 12 * 50, 900 + 12 * -3};
    for (int k = 0; k < 4; ++k) {
        const DrawCall& dot = yellow[static_cast<std::size_t>(k)];
        EXPECT_EQ(dot.x1, xs[k]);
        EXPECT_EQ(dot.x2, xs[k]);
        EXPECT_EQ(dot.y1, 2010 + 120 * k + 15);
        EXPECT_EQ(dot.y2, 2010 + 120 * k + 15 - 7);
        EXPECT_EQ(dot.penWidth, 30);
    }
    // The observations' dots (average, TP, Secchi; no chlorophyll a) in the upper halves.
    std::vector<int> whiteY;
    for (const DrawCall& line : Lines(canvas, kWhite))
        if (line.penWidth == 30) whiteY.push_back(line.y1);
    EXPECT_EQ(whiteY, (std::vector<int>{2010 - 15, 2130 - 15, 2370 - 15}));
    bool legend = false;
    for (const DrawCall& call : canvas.Calls())
        legend |= call.kind == DrawCall::Kind::Text && call.text == kReportPredictedLegend && call.y1 == 43 * 60;
    EXPECT_TRUE(legend);
}

// A sampled lake's page is the same drawing with or without predictions.
TEST(UnsampledReport, ASampledLakesPageIsUnchanged)
{
    fixtures::TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const TrophicState predicted{40, 45, 50, 55};
    RecordingCanvas plain, given;
    DrawReport(plain, 2400, 3000, lake.sheet, lake.texts, lake.run.NotSampled);
    DrawReport(given, 2400, 3000, lake.sheet, lake.texts, lake.run.NotSampled, &predicted);
    ASSERT_EQ(plain.Calls().size(), given.Calls().size());
    EXPECT_TRUE(Lines(given, kReportPredictedMark).empty());
    for (std::size_t i = 0; i < plain.Calls().size(); ++i) {
        EXPECT_EQ(plain.Calls()[i].y1, given.Calls()[i].y1) << i;
        EXPECT_EQ(plain.Calls()[i].text, given.Calls()[i].text) << i;
    }
}

// Print: the predictions' marks on an unsampled lake's page only.
TEST(UnsampledReport, PrintMarksAnUnsampledLakesPredictions)
{
    MainWindowState state;
    state.sheet = fixtures::WorkedExampleSheet();
    ASSERT_FALSE(CalcButtonClick(state).HasMessage());
    FakePrintJob sampled;
    ASSERT_FALSE(PrintReport(state, sampled).HasMessage());
    EXPECT_TRUE(Lines(*sampled.page, kReportPredictedMark).empty());
    static_cast<void>(AllowUnsampled1Click(state, true));
    state.sheet.ObsSecchiText = "";
    ASSERT_FALSE(CalcButtonClick(state).HasMessage());
    FakePrintJob unsampled;
    ASSERT_FALSE(PrintReport(state, unsampled).HasMessage());
    EXPECT_EQ(Lines(*unsampled.page, kReportPredictedMark).size(), 4u);
}

}  // namespace
}  // namespace vorande
