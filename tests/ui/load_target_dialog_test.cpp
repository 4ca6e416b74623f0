#include "ui/load_target_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "model/phosphorus_prediction.h"
#include "tests/support/test_lake.h"

namespace vorande {
namespace {

using fixtures::TestLake;

LoadTargetDialogState Goal(int kind, const char* value, int confidence = 0)
{
    LoadTargetDialogState state;
    state.kindIndex = kind;
    state.valueText = value;
    state.confidenceIndex = confidence;
    return state;
}

TEST(LoadTargetDialog, OffersTheFiveGoalsAndFourConfidences)
{
    EXPECT_EQ(LoadTargetKindCaptions(),
              (std::vector<std::string>{"Total phosphorus (ug/L)", "Chlorophyll a (ug/L)", "Secchi depth (m)",
                                        "Trophic state index of TP", "Chlorophyll a above 20 ug/L (% of time)"}));
    EXPECT_EQ(LoadTargetConfidenceCaptions(), (std::vector<std::string>{"50 %", "75 %", "90 %", "95 %"}));
    const LoadTargetDialogState initial = InitialLoadTargetDialog();
    EXPECT_EQ(initial.kindIndex, 0);
    EXPECT_EQ(initial.valueText, "20");
    EXPECT_EQ(initial.confidenceIndex, 0);
}

TEST(LoadTargetDialog, WithoutACalculationAsksForOne)
{
    TestLake lake;  // never calculated
    const LoadTargetView view = ShowLoadTarget(lake.run, InitialLoadTargetDialog(), lake.separators);
    EXPECT_EQ(view.message, "Calculate the lake first");
    for (const std::string* text : {&view.allowableAvgInTP, &view.allowablePhosLoad, &view.phosLoad,
                                    &view.loadReduction, &view.allowableStreamP, &view.predTP, &view.streamPText})
        EXPECT_EQ(*text, "");
    InputSheet sheet = lake.sheet;
    EXPECT_FALSE(ApplyLoadTargetStreamP(sheet, view));
    EXPECT_EQ(sheet.StreamPText, "52");
}

TEST(LoadTargetDialog, AFailedConversionSinceTheCalculationAsksForANewOne)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    lake.sheet.RunoffText = "";
    ASSERT_EQ(lake.Run().message, kInvalidInputParameter);
    const LoadTargetView view = ShowLoadTarget(lake.run, InitialLoadTargetDialog(), lake.separators);
    EXPECT_EQ(view.message, "Calculate the lake first");
    EXPECT_EQ(view.phosLoad, "");
}

TEST(LoadTargetDialog, ShowsTheTargetOfTheCalculatedLake)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const LoadTargetView view = ShowLoadTarget(lake.run, Goal(0, "10"), lake.separators);
    const LoadTargetResult result = SolveLoadTarget(lake.run, {TargetKind::TP, 10, 50});
    EXPECT_EQ(view.message, "");
    EXPECT_EQ(view.phosLoad, "149.6");  // 52 × 2.3 + 2 × 15 kg/yr
    EXPECT_EQ(view.predTP, "10.0");     // the goal itself at 50 %
    EXPECT_EQ(view.allowableAvgInTP, FormatNumber(result.allowableAvgInTP, "#,##0.0"));
    EXPECT_EQ(view.allowablePhosLoad, FormatNumber(result.allowablePhosLoad, "#,##0.0"));
    EXPECT_EQ(view.loadReduction, FormatNumber(*result.loadReductionPct, "0.0") + "%");
    EXPECT_EQ(view.allowableStreamP, FormatNumber(*result.allowableStreamP, "#,##0.00"));
    EXPECT_EQ(view.predChlrA, FormatNumber(result.predChlrA, "#,##0.0"));
    EXPECT_EQ(view.predSecchi, FormatNumber(result.predSecchi, "#,##0.00"));
    EXPECT_EQ(view.streamPText, FormatNumber(*result.allowableStreamP, "0.000"));
    EXPECT_TRUE(view.confidenceEnabled);
}

TEST(LoadTargetDialog, ShownNumbersFollowTheSeparatorsButTheAppliedTextReadsBack)
{
    TestLake lake;
    lake.sheet.WatAreaText = "4000";  // a Stream P of thousands would be grouped
    lake.sheet.StreamPText = "1500";
    ASSERT_EQ(lake.Run().message, "");
    const Separators comma{",", "."};
    const LoadTargetView view = ShowLoadTarget(lake.run, Goal(0, "1000"), comma);
    ASSERT_EQ(view.message, "");
    ASSERT_GT(*SolveLoadTarget(lake.run, {TargetKind::TP, 1000, 50}).allowableStreamP, 1000) << view.allowableStreamP;
    EXPECT_NE(view.allowableStreamP.find('.'), std::string::npos);  // grouped with "."
    EXPECT_NE(view.allowableStreamP.find(','), std::string::npos);  // decimals after ","
    EXPECT_EQ(view.streamPText.find(','), std::string::npos);
    EXPECT_EQ(view.streamPText.substr(view.streamPText.size() - 4, 1), ".");
}

TEST(LoadTargetDialog, AppliedStreamPGivesTheGoalAtTheNextCalculation)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const LoadTargetView view = ShowLoadTarget(lake.run, Goal(0, "10"), lake.separators);
    ASSERT_TRUE(ApplyLoadTargetStreamP(lake.sheet, view));
    EXPECT_EQ(lake.sheet.StreamPText, view.streamPText);
    ASSERT_EQ(lake.Run().message, "");
    EXPECT_EQ(lake.texts.CompStringGrid.Cell(2, 1), "10");
    // Three decimals of Stream P hold the prediction far closer than its digits.
    EXPECT_NEAR(PredictTP(lake.run, lake.run.AvgInTP, lake.run.ResTime).PredTP, 10.0, 1e-3);
}

TEST(LoadTargetDialog, TheAppliedTextKeepsFiveSignificantDigitsOfAnyStreamP)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    // Goals whose Stream P runs from well below 1 ug/L to above today's 52.
    const LoadTargetDialogState goals[] = {Goal(0, "30"), Goal(0, "10"), Goal(0, "10", 2), Goal(0, "9.5", 3)};
    double smallest = INFINITY;
    for (const LoadTargetDialogState& goal : goals) {
        const LoadTargetView view = ShowLoadTarget(lake.run, goal, lake.separators);
        ASSERT_FALSE(view.streamPText.empty()) << goal.valueText << ": " << view.message;
        const LoadTarget target{TargetKind::TP, std::stod(goal.valueText),
                                std::array{50.0, 75.0, 90.0, 95.0}[goal.confidenceIndex]};
        const double streamP = *SolveLoadTarget(lake.run, target).allowableStreamP;
        smallest = std::min(smallest, streamP);
        const std::size_t point = view.streamPText.find('.');
        ASSERT_NE(point, std::string::npos) << view.streamPText;
        EXPECT_GE(view.streamPText.size() - point - 1, 3u) << view.streamPText;
        // Five significant digits hold it to half a unit of the fifth.
        EXPECT_NEAR(std::stod(view.streamPText), streamP, 5e-5 * streamP) << view.streamPText;
    }
    EXPECT_LT(smallest, 1.0);
}

TEST(LoadTargetDialog, PickingAKindSuggestsItsUsualGoalUnlessOneWasTyped)
{
    LoadTargetDialogState state = InitialLoadTargetDialog();
    LoadTargetKindChange(state, 2);
    EXPECT_EQ(state.valueText, "2");
    LoadTargetKindChange(state, 4);
    EXPECT_EQ(state.valueText, "10");
    state.valueText = "15";
    LoadTargetKindChange(state, 1);
    EXPECT_EQ(state.kindIndex, 1);
    EXPECT_EQ(state.valueText, "15");
    LoadTargetKindChange(state, 9);  // not a kind: nothing changes
    EXPECT_EQ(state.kindIndex, 1);
}

TEST(LoadTargetDialog, TheBloomGoalTakesNoConfidence)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const LoadTargetView bloom = ShowLoadTarget(lake.run, Goal(4, "10", 3), lake.separators);
    EXPECT_FALSE(bloom.confidenceEnabled);
    EXPECT_EQ(bloom.allowableAvgInTP, ShowLoadTarget(lake.run, Goal(4, "10", 0), lake.separators).allowableAvgInTP);
}

TEST(LoadTargetDialog, SaysWhatIsWrongWithTheGoal)
{
    TestLake lake;
    lake.sheet.AtmosLoadText = "400";
    ASSERT_EQ(lake.Run().message, "");
    const struct {
        LoadTargetDialogState state;
        const char* message;
        bool numbers;  // the allowable load is shown
    } cases[] = {
        {Goal(0, ""), "Type the goal's value.", false},
        {Goal(0, "1,5"), "The goal's value is not a number.", false},
        {Goal(0, "0"), "No positive load meets a goal of 0 or below.", false},
        {Goal(0, "20", 2),
         "The atmospheric load on the lake alone exceeds the allowable load: no Stream P meets the goal.", true},
    };
    for (const auto& c : cases) {
        const LoadTargetView view = ShowLoadTarget(lake.run, c.state, lake.separators);
        EXPECT_EQ(view.message, c.message) << c.state.valueText;
        EXPECT_EQ(view.phosLoad, "919.6") << c.state.valueText;  // 52 × 2.3 + 2 × 400
        EXPECT_EQ(!view.allowablePhosLoad.empty(), c.numbers) << c.state.valueText;
        EXPECT_EQ(view.allowableStreamP, "");
        EXPECT_EQ(view.streamPText, "");
    }
}

}  // namespace
}  // namespace vorande
