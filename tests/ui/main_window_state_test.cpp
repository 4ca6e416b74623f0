#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_lake.h"

namespace vorande {
namespace {

bool IsColour(const PixelImage& image, int x, int y, Rgb colour)
{
    return !image.IsBackground(x, y) && image.ColourAt(x, y) == colour;
}

bool AllBackground(const PixelImage& image)
{
    for (std::uint32_t pixel : image.Pixels())
        if (pixel != PixelImage::kBackground) return false;
    return true;
}

bool AllColour(const PixelImage& image, Rgb colour)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (!IsColour(image, x, y, colour)) return false;
    return true;
}

// The average dot of the worked example (index 52) is centred at (260, 20).
bool ShowsAverageDotAt(const PixelImage& image, int x) { return IsColour(image, x, 20, kWhite); }

struct Window : MainWindowState {
    Window() { sheet = fixtures::WorkedExampleSheet(); }
    void Select(const char* page)
    {
        activePage = page;
        message = TabbedNotebook1Click(*this).message;
    }
    void Calculate() { message = CalcButtonClick(*this).message; }
    std::string message;
};

TEST(MainWindowState, StartsUncalculatedOnTheOutputPage)
{
    const MainWindowState state;
    EXPECT_EQ(state.activePage, "Output");
    EXPECT_EQ(state.run, ModelRun{});
    EXPECT_EQ(state.texts, ResultTexts{});
    EXPECT_FALSE(state.TSIgraphImage.has_value());
    EXPECT_TRUE(AllBackground(state.chartArea));
    EXPECT_EQ(state.chartArea.Width(), 505);
    EXPECT_EQ(state.chartArea.Height(), 137);
}

TEST(MainWindowState, CalculatingOnTheOutputPageDrawsWithoutCapturing)
{
    Window w;
    w.Calculate();
    ASSERT_EQ(w.message, "");
    EXPECT_TRUE(w.run.Calculated);
    EXPECT_EQ(w.texts.AvgTSIeditBox, "52");
    EXPECT_FALSE(w.TSIgraphImage.has_value());
    EXPECT_TRUE(ShowsAverageDotAt(w.chartArea, 260));  // drawn, though not seen

    w.Select("TSI");
    ASSERT_EQ(w.message, "");
    ASSERT_TRUE(w.TSIgraphImage.has_value());
    EXPECT_EQ(*w.TSIgraphImage, w.chartArea);
    EXPECT_TRUE(ShowsAverageDotAt(*w.TSIgraphImage, 260));
}

TEST(MainWindowState, CalculatingOnAnotherPageKeepsTheCapture)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    ASSERT_TRUE(w.TSIgraphImage.has_value());
    const PixelImage captured = *w.TSIgraphImage;
    w.Select("Predictions");
    w.sheet.ObsTPText = "300";
    w.sheet.ObsChlrAText = "100";
    w.sheet.ObsSecchiText = "0.2";
    w.Calculate();
    ASSERT_EQ(w.message, "");
    EXPECT_EQ(*w.TSIgraphImage, captured);
    EXPECT_NE(w.chartArea, captured);
}

TEST(MainWindowState, SelectingAnUncalculatedTsiPageDrawsNothing)
{
    Window w;
    w.Select("TSI");
    EXPECT_EQ(w.message, "");
    EXPECT_TRUE(AllBackground(w.chartArea));
    EXPECT_FALSE(w.TSIgraphImage.has_value());
    EXPECT_EQ(w.texts.AvgTSIeditBox, "");
}

TEST(MainWindowState, RepaintRestoresTheCaptureWithoutRecomputing)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    const PixelImage captured = *w.TSIgraphImage;
    const ResultTexts texts = w.texts;
    w.run.ObsTP = 1000;  // would move the phosphorus dot if recomputed
    w.chartArea.Erase();
    w.chartArea.Set(502, 3, kRed);
    RepaintChartArea(w);
    EXPECT_EQ(w.chartArea, captured);
    EXPECT_EQ(w.texts, texts);
}

TEST(MainWindowState, RepaintOnAnotherPageOrUncalculatedShowsTheBackground)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    w.activePage = "Chlr A";
    RepaintChartArea(w);
    EXPECT_TRUE(AllBackground(w.chartArea));
    w.activePage = "TSI";
    w.run.Calculated = false;
    RepaintChartArea(w);
    EXPECT_TRUE(AllBackground(w.chartArea));
}

TEST(MainWindowState, RepaintErasesOnlyTheExposedPartsBeforeRestoring)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    ClearBtnClick(w);  // silver, and nothing restored any more
    RepaintChartArea(w, {ChartRect{0, 0, 10, 5}, ChartRect{500, 130, 600, 200}});
    EXPECT_TRUE(w.chartArea.IsBackground(9, 4));
    EXPECT_TRUE(w.chartArea.IsBackground(504, 136));
    EXPECT_TRUE(IsColour(w.chartArea, 10, 4, kSilver));
    EXPECT_TRUE(IsColour(w.chartArea, 9, 5, kSilver));
    EXPECT_TRUE(IsColour(w.chartArea, 499, 136, kSilver));
}

TEST(MainWindowState, ShowingTheTsiPageRepaintsItsChartArea)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    ClearBtnClick(w);
    PageShown(w, "Output");
    EXPECT_TRUE(AllColour(w.chartArea, kSilver));  // not on the page now showing
    PageShown(w, "TSI");
    EXPECT_EQ(w.activePage, "TSI");
    EXPECT_TRUE(AllBackground(w.chartArea));
}

TEST(MainWindowState, ReselectingFollowsTheEcoregionText)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    EXPECT_TRUE(IsColour(w.chartArea, 100, 89, kRed));  // "NLF" chlorophyll range from 20
    w.sheet.EcoRegion = "WCP";
    w.Select("TSI");
    ASSERT_EQ(w.message, "");
    EXPECT_FALSE(IsColour(w.chartArea, 100, 89, kRed));
    EXPECT_TRUE(IsColour(w.chartArea, 320, 89, kRed));
    EXPECT_TRUE(IsColour(w.chartArea, 369, 89, kRed));
    EXPECT_FALSE(IsColour(w.chartArea, 370, 89, kRed));
    EXPECT_TRUE(ShowsAverageDotAt(w.chartArea, 260));
    EXPECT_EQ(*w.TSIgraphImage, w.chartArea);
}

TEST(MainWindowState, ClearOnTheTsiPageWipesTheChartSilver)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    ClearBtnClick(w);
    EXPECT_FALSE(w.run.Calculated);
    EXPECT_TRUE(AllColour(w.chartArea, kSilver));
    RepaintChartArea(w);
    EXPECT_TRUE(AllBackground(w.chartArea));
    // A second Clear finds nothing calculated and paints nothing.
    ClearBtnClick(w);
    EXPECT_TRUE(AllBackground(w.chartArea));
}

TEST(MainWindowState, ClearOnAnotherPageLeavesTheChartArea)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    w.activePage = "Output";
    const PixelImage before = w.chartArea;
    ClearBtnClick(w);
    EXPECT_EQ(w.chartArea, before);
    w.Select("TSI");
    EXPECT_EQ(w.chartArea, before);  // no chart until the next calculation
    EXPECT_EQ(w.texts.AvgTSIeditBox, "");
}

TEST(MainWindowState, ClearEmptiesTheLakeAndTheResults)
{
    Window w;
    w.sheet.AlkalinityText = "50";
    w.sheet.EcoRegion = "CHF";
    w.sheet.SurfAreaUnit = "Acres";
    w.sheet.V3Text = "0.05";
    w.Calculate();
    ASSERT_EQ(w.message, "");
    w.texts.ResTimeUnits = "days";
    UnitsChanged(w, UnitSelector::ResTimeUnits);
    const InputSheet sheet = w.sheet;
    const ModelRun run = w.run;
    const ResultTexts texts = w.texts;

    ClearBtnClick(w);

    InputSheet expectedSheet = sheet;
    for (std::string* text : {&expectedSheet.LakeName, &expectedSheet.WatAreaText, &expectedSheet.SurfAreaText,
                              &expectedSheet.MeanDepthText, &expectedSheet.ObsTPText, &expectedSheet.ObsChlrAText,
                              &expectedSheet.ObsSecchiText, &expectedSheet.AlkalinityText})
        text->clear();
    EXPECT_EQ(w.sheet, expectedSheet);

    ResultTexts expectedTexts;  // empty boxes, the grid headings
    for (UnitSelector selector : kUnitSelectors)
        SelectorText(expectedTexts, selector) = SelectorText(const_cast<ResultTexts&>(texts), selector);
    EXPECT_EQ(expectedTexts.ResTimeUnits, "days");
    EXPECT_EQ(w.texts, expectedTexts);

    // The numbers stay; with the lake's inputs gone its budget counts no more
    // for a load target.
    ModelRun expectedRun = run;
    expectedRun.Calculated = false;
    expectedRun.BudgetComplete = false;
    EXPECT_EQ(w.run, expectedRun);

    // With nothing calculated a unit change shows nothing.
    w.texts.ResTimeUnits = "hours";
    UnitsChanged(w, UnitSelector::ResTimeUnits);
    EXPECT_EQ(w.texts.ResTimeEditBox, "");
    // The watershed area is empty now.
    w.Calculate();
    EXPECT_EQ(w.message, "Invalid Input Parameter!");
}

TEST(MainWindowState, EcoregionChangeAppliesItsDefaults)
{
    Window w;
    w.sheet.V2Text = "0.5";
    w.sheet.EcoRegion = "CHF";
    EcoRegComboBoxChange(w);
    EXPECT_EQ(w.sheet.StreamPText, "148");
    EXPECT_EQ(w.sheet.V2Text, "0.202");
    w.sheet.EcoRegion = "W";
    EcoRegComboBoxChange(w);
    EXPECT_EQ(w.sheet.StreamPText, "1500");
}

TEST(MainWindowState, UnitChangeConvertsTheCalculatedRun)
{
    Window w;
    w.Calculate();
    w.texts.PhosLoadUnits = "lbs/yr";
    UnitsChanged(w, UnitSelector::PhosLoadUnits);
    EXPECT_EQ(w.texts.PhosLoadEditBox, "330");  // 149.6 × 2.2046
}

// A failed conversion leaves an observed TP of 0 in the record while the
// earlier run is still marked calculated; the TSI page then cannot redraw.
TEST(MainWindowState, ReselectedTsiPageAfterAFailedConversion)
{
    Window w;
    w.Calculate();
    ASSERT_EQ(w.message, "");
    const ResultTexts texts = w.texts;
    w.sheet.ObsTPText = "0";
    w.sheet.S2Text = "";
    w.Calculate();
    EXPECT_EQ(w.message, "Invalid Input Parameter!");
    EXPECT_EQ(w.run.ObsTP, 0);
    EXPECT_TRUE(w.run.Calculated);

    w.Select("TSI");
    EXPECT_EQ(w.message, "Invalid floating point operation");
    EXPECT_EQ(w.texts, texts);
    EXPECT_FALSE(w.TSIgraphImage.has_value());
    EXPECT_FALSE(ShowsAverageDotAt(w.chartArea, 260));  // the bands were drawn over it, the dots not
    EXPECT_TRUE(IsColour(w.chartArea, 260, 20, Rgb{0, 128, 60}));
    // Every selection shows the message again.
    w.Select("TSI");
    EXPECT_EQ(w.message, "Invalid floating point operation");
}

// Every later use of an unsampled run sees its marks: the TSI page selected
// again (NA, no dot, the predictions' marks), a repaint, a unit change, and
// a failed conversion since, which leaves them with their fields.
TEST(MainWindowState, LaterUsesOfAnUnsampledRunSeeItsMarks)
{
    Window w;
    w.sheet.ObsTPText = "";
    w.sheet.ObsChlrAText = "";
    w.sheet.ObsSecchiText = "";
    w.Calculate();
    EXPECT_EQ(w.message, "Invalid Input Parameter!");
    EXPECT_FALSE(AllowUnsampled1Click(w, true).HasMessage());
    w.Calculate();
    ASSERT_EQ(w.message, "");
    ASSERT_TRUE(w.run.Calculated);
    w.Select("TSI");
    EXPECT_EQ(w.message, "");
    EXPECT_EQ(w.texts.AvgTSIeditBox, "NA");
    EXPECT_FALSE(ShowsAverageDotAt(w.chartArea, 260));
    // The predicted average index, 45.1, 4 pixels above the first baseline.
    EXPECT_TRUE(IsColour(w.chartArea, 225, 26, kPredictedMark));
    const PixelImage drawn = w.chartArea;
    RepaintChartArea(w);
    EXPECT_EQ(w.chartArea, drawn);
    w.texts.ResTimeUnits = "days";
    UnitsChanged(w, UnitSelector::ResTimeUnits);
    EXPECT_EQ(w.texts.ResTimeEditBox, "1426");  // 10 / 2.56 = 3.906 years of 365 days
    // A conversion that fails before the observations keeps their marks.
    w.sheet.WatAreaText = "";
    w.Calculate();
    EXPECT_EQ(w.message, "Invalid Input Parameter!");
    w.Select("Output");
    w.Select("TSI");
    EXPECT_EQ(w.message, "");
    EXPECT_EQ(w.texts.PhosTSIeditBox, "NA");
    // Clear: the note goes with the other result texts.
    EXPECT_FALSE(w.texts.NotSampledLabel.empty());
    ClearBtnClick(w);
    EXPECT_EQ(w.texts.NotSampledLabel, "");
}

TEST(MainWindowState, FaultInACalculationOnTheTsiPageKeepsTheCapture)
{
    Window w;
    w.activePage = "TSI";
    w.Calculate();
    const PixelImage captured = *w.TSIgraphImage;
    ClearBtnClick(w);
    w.sheet = fixtures::WorkedExampleSheet();
    w.sheet.ObsSecchiText = "0";
    w.Calculate();
    EXPECT_EQ(w.message, "Invalid floating point operation");
    EXPECT_FALSE(w.run.Calculated);
    EXPECT_EQ(*w.TSIgraphImage, captured);
    EXPECT_EQ(w.texts.OutVolEditBox, "2.56");  // the Output page was written
    EXPECT_EQ(w.texts.AvgTSIeditBox, "");
}

}  // namespace
}  // namespace vorande
