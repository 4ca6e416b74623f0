#include "run/run_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/results_panel.h"
#include "tests/support/test_lake.h"

namespace vorande {
namespace {

using fixtures::OtherLakeSheet;
using fixtures::TestLake;
using fixtures::WorkedExampleSheet;

template <typename Grid>
void FillBody(Grid& grid, const std::vector<std::vector<std::string>>& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) grid.Cell(int(c) + 1, int(r) + 1) = rows[r][c];
}

// Every result text of the worked example without an alkalinity.
ResultTexts WorkedExampleTexts()
{
    ResultTexts t;
    t.AvgInTPEditBox = "58";
    t.PhosLoadEditBox = "150";
    t.CVtpEditBox = "NA";
    t.PhosRetEditBox = "0.69";
    t.OutVolEditBox = "2.56";
    t.ResTimeEditBox = "3.9";
    t.WatLoadEditBox = "1.28";
    FillBody(t.CompStringGrid, {{"30", "18", "6", "0.21", "1.31"},
                                {"10.0", "4.6", "2.8", "0.33", "1.16"},
                                {"2.0", "3.1", "1.3", "-0.20", "-1.05"}});
    FillBody(
        t.ChlrStringGrid,
        {{"40%", "3%", "4%", "13%"}, {"5%", "0%", "0%", "2%"}, {"1%", "0%", "0%", "1%"}, {"0%", "0%", "0%", "0%"}});
    t.AvgTSIeditBox = "52";
    t.PhosTSIeditBox = "53";
    t.ChlrATSIeditBox = "53";
    t.SecchiTSIeditBox = "50";
    return t;
}

TEST(RunModel, WorkedExampleWritesEveryText)
{
    TestLake lake;
    const RunOutcome outcome = lake.Run();
    EXPECT_EQ(outcome.end, RunEnd::Calculated);
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(lake.run.Calculated);
    EXPECT_EQ(lake.run.InputError, 0);
    EXPECT_EQ(lake.texts, WorkedExampleTexts());
}

TEST(RunModel, SecondRunGivesTheSameRecordAndTexts)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const ModelRun first = lake.run;
    const ResultTexts firstTexts = lake.texts;
    ASSERT_EQ(lake.Run().message, "");
    EXPECT_EQ(lake.run, first);
    EXPECT_EQ(lake.texts, firstTexts);
}

TEST(RunModel, OnlyTheInputsCarryOver)
{
    TestLake lake;
    lake.sheet = OtherLakeSheet();
    ASSERT_EQ(lake.Run().message, "");
    lake.sheet = WorkedExampleSheet();
    ASSERT_EQ(lake.Run().message, "");
    TestLake fresh;
    ASSERT_EQ(fresh.Run().message, "");
    EXPECT_EQ(lake.run, fresh.run);
    EXPECT_EQ(lake.texts, fresh.texts);
}

TEST(RunModel, SelectorsAreSetBackToTheModelUnits)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    lake.texts.OutVolUnits = "L/day";
    UnitsChange(UnitSelector::OutVolUnits, lake.run, lake.texts, lake.separators);
    ASSERT_EQ(lake.texts.OutVolEditBox, "7,013,744.64");
    ASSERT_EQ(lake.Run().message, "");
    EXPECT_EQ(lake.texts.OutVolUnits, "hm3/yr");
    EXPECT_EQ(lake.texts.OutVolEditBox, "2.56");
}

struct InputErrorCase {
    const char* name;
    std::string InputSheet::*text;
    const char* typed;
};

void PrintTo(const InputErrorCase& c, std::ostream* os) { *os << c.name; }

const InputErrorCase kInputErrors[] = {
    {"EmptyWatershed", &InputSheet::WatAreaText, ""},       {"EmptyPhosphorus", &InputSheet::ObsTPText, ""},
    {"EmptyChlorophyll", &InputSheet::ObsChlrAText, ""},    {"EmptySecchi", &InputSheet::ObsSecchiText, ""},
    {"NumberWithUnit", &InputSheet::SurfAreaText, "2 km2"}, {"TooLargeForItsField", &InputSheet::MeanDepthText, "1e39"},
    {"BadFifthErrorTerm", &InputSheet::V5Text, "0.o38"},    {"BadLastErrorTerm", &InputSheet::S2Text, "0,20"},
};

class RunModelInputErrorTest : public testing::TestWithParam<InputErrorCase> {};

// After a successful run of another lake: the message, and nothing but the
// converted inputs changed.
TEST_P(RunModelInputErrorTest, ShowsTheMessageAndKeepsTheResults)
{
    TestLake lake;
    lake.sheet = OtherLakeSheet();
    ASSERT_EQ(lake.Run().message, "");
    const ModelRun earlier = lake.run;
    const ResultTexts earlierTexts = lake.texts;

    lake.sheet = WorkedExampleSheet();
    lake.sheet.*GetParam().text = GetParam().typed;
    const RunOutcome outcome = lake.Run();
    EXPECT_EQ(outcome.end, RunEnd::InputError);
    EXPECT_EQ(outcome.message, "Invalid Input Parameter!");
    EXPECT_NE(lake.run.InputError, 0);
    EXPECT_TRUE(lake.run.Calculated);
    EXPECT_EQ(lake.texts, earlierTexts);
    EXPECT_EQ(lake.run.OutVol, earlier.OutVol);
    EXPECT_EQ(lake.run.AvgInTP, earlier.AvgInTP);
    EXPECT_EQ(lake.run.PredChlrA, earlier.PredChlrA);
    EXPECT_EQ(lake.run.VarChlrA, earlier.VarChlrA);
    EXPECT_EQ(lake.run.CVtp, earlier.CVtp);
}

INSTANTIATE_TEST_SUITE_P(Texts, RunModelInputErrorTest, testing::ValuesIn(kInputErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunModel, EmptyWatershedChangesOnlyItsField)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    ModelRun expected = lake.run;
    lake.sheet = OtherLakeSheet();
    lake.sheet.WatAreaText = "";
    ASSERT_EQ(lake.Run().end, RunEnd::InputError);
    expected.WatArea = 0;
    expected.InputError = 1;
    EXPECT_EQ(lake.run, expected);
}

TEST(RunModel, BadLastErrorTermAfterASuccessfulRun)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const ModelRun earlier = lake.run;
    lake.sheet = OtherLakeSheet();
    lake.sheet.S2Text = "";
    ASSERT_EQ(lake.Run().end, RunEnd::InputError);
    TestLake other;
    other.sheet = OtherLakeSheet();
    ASSERT_EQ(other.Run().message, "");
    EXPECT_EQ(lake.run.WatArea, other.run.WatArea);
    EXPECT_EQ(lake.run.ObsSecchi, other.run.ObsSecchi);
    EXPECT_EQ(lake.run.S1, other.run.S1);
    EXPECT_EQ(lake.run.S2, 0);
    EXPECT_EQ(lake.run.OutVol, earlier.OutVol);
    EXPECT_TRUE(lake.run.Calculated);
}

TEST(RunModel, CorrectedTextCalculatesAgain)
{
    TestLake lake;
    lake.sheet.SurfAreaText = "2,0";
    EXPECT_EQ(lake.Run().end, RunEnd::InputError);
    EXPECT_FALSE(lake.run.Calculated);
    EXPECT_EQ(lake.texts, ResultTexts{});
    lake.sheet.SurfAreaText = "2.0";
    EXPECT_EQ(lake.Run().end, RunEnd::Calculated);
    EXPECT_EQ(lake.texts, WorkedExampleTexts());
}

TEST(RunModel, ValueTooLargeAfterItsUnitOverflows)
{
    TestLake lake;
    lake.sheet.ObsTPText = "1e36";
    lake.sheet.ObsTPUnit = "mg/L";
    const RunOutcome outcome = lake.Run();
    EXPECT_EQ(outcome.end, RunEnd::Fault);
    EXPECT_EQ(outcome.message, "Floating point overflow");
    EXPECT_EQ(lake.texts, ResultTexts{});
    EXPECT_FALSE(lake.run.Calculated);
}

TEST(RunModel, TrophicStepReplacesTheIndexTexts)
{
    TestLake lake;
    int calls = 0;
    ModelContext context = lake.Context();
    const RunOutcome outcome = RunModel(lake.sheet, context, [&](ModelContext& c) {
        ++calls;
        EXPECT_EQ(c.texts.OutVolEditBox, "2.56");  // after the Output page
        EXPECT_FALSE(c.run.Calculated);            // before the run is marked
        c.texts.AvgTSIeditBox = "drawn";
    });
    EXPECT_EQ(outcome.end, RunEnd::Calculated);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lake.texts.AvgTSIeditBox, "drawn");
    EXPECT_EQ(lake.texts.PhosTSIeditBox, "");
}

// Shown numbers follow the separators passed, whatever the process locale;
// the sheet is always read with ".".
TEST(RunModel, CommaDecimalLocale)
{
    fixtures::ScopedLocale locale(fixtures::kCommaDecimalLocale);
    if (!locale.Active()) GTEST_SKIP() << fixtures::kCommaDecimalLocale << " is not installed";
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    EXPECT_EQ(lake.texts, WorkedExampleTexts());

    TestLake continental;
    continental.separators = Separators{",", "."};
    ASSERT_EQ(continental.Run().message, "");
    EXPECT_EQ(continental.texts.OutVolEditBox, "2,56");
    EXPECT_EQ(continental.texts.PhosRetEditBox, "0,69");
    EXPECT_EQ(continental.texts.CompStringGrid.Cell(4, 3), "-0,20");
    EXPECT_EQ(continental.run, lake.run);
}

TEST(RunModel, ContinentalSeparators)
{
    TestLake lake;
    lake.separators = Separators{",", "."};
    ASSERT_EQ(lake.Run().message, "");
    EXPECT_EQ(lake.texts.ResTimeEditBox, "3,9");
    EXPECT_EQ(lake.texts.CompStringGrid.Cell(5, 2), "1,16");
    EXPECT_EQ(lake.texts.ChlrStringGrid.Cell(4, 1), "13%");
    lake.texts.OutVolUnits = "L/day";
    UnitsChange(UnitSelector::OutVolUnits, lake.run, lake.texts, lake.separators);
    EXPECT_EQ(lake.texts.OutVolEditBox, "7.013.744,64");
}

}  // namespace
}  // namespace vorande
