#include "ui/print_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "io/recording_canvas.h"
#include "tests/support/fake_print_job.h"
#include "tests/support/test_lake.h"

namespace vorande {
namespace {

class PrintCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        state.sheet = fixtures::WorkedExampleSheet();
        state.sheet.LakeName = "Long Lake";
    }
    void Calculate() { ASSERT_FALSE(CalcButtonClick(state).HasMessage()); }

    MainWindowState state;
    FakePrintJob job;
};

TEST_F(PrintCommandTest, NothingToPrintBeginsNoJob)
{
    EXPECT_EQ(PrintReport(state, job).message, "There's nothing to print!");
    Calculate();
    ClearBtnClick(state);
    EXPECT_EQ(PrintReport(state, job).message, "There's nothing to print!");
    EXPECT_EQ(job.begun, 0);
}

TEST_F(PrintCommandTest, ACalculatedRunPrintsOnePageAndEndsTheJob)
{
    Calculate();
    const CommandOutcome outcome = PrintReport(state, job);
    EXPECT_FALSE(outcome.HasMessage()) << outcome.message;
    EXPECT_EQ((std::array{job.begun, job.ended, job.aborted}), (std::array{1, 1, 0}));
    ASSERT_FALSE(job.PageTexts().empty());
    EXPECT_EQ(job.PageTexts().front(), "VORANDE - KELMORIS");
    EXPECT_TRUE(job.Shows("Avg TP Inflow: " + state.texts.AvgInTPEditBox + " ug/L"));
    // Printing leaves the run and its texts as they were.
    EXPECT_TRUE(state.run.Calculated);
}

TEST_F(PrintCommandTest, AnIndexBoxEditedToTextAbortsTheJobAndALaterReportPrints)
{
    Calculate();
    const std::string index = state.texts.ChlrATSIeditBox;
    state.texts.ChlrATSIeditBox = "x";
    EXPECT_EQ(PrintReport(state, job).message, "'x' is not a valid integer value");
    EXPECT_EQ((std::array{job.begun, job.ended, job.aborted}), (std::array{1, 0, 1}));

    state.texts.ChlrATSIeditBox = index;
    FakePrintJob later;
    EXPECT_FALSE(PrintReport(state, later).HasMessage());
    EXPECT_EQ((std::array{later.begun, later.ended, later.aborted}), (std::array{1, 1, 0}));
    EXPECT_TRUE(later.Shows("Chlr a TSI = " + index));
}

TEST_F(PrintCommandTest, APrinterThatFailsSaysWhy)
{
    Calculate();
    struct Case {
        const char* name;
        bool beginWorks, endWorks;
        std::array<int, 3> calls;  // begun, ended, aborted
    };
    const Case cases[] = {{"begin fails", false, true, {1, 0, 0}}, {"end fails", true, false, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrintJob failing;
        failing.beginWorks = c.beginWorks;
        failing.endWorks = c.endWorks;
        EXPECT_EQ(PrintReport(state, failing).message, "The printer is out of paper.");
        EXPECT_EQ((std::array{failing.begun, failing.ended, failing.aborted}), c.calls);
    }
}

TEST_F(PrintCommandTest, AfterAFailedConversionTheNewInputsPrintBesideTheEarlierResults)
{
    Calculate();
    const std::string inflow = state.texts.AvgInTPEditBox;
    state.sheet.WatAreaText = "ten";
    ASSERT_EQ(CalcButtonClick(state).message, "Invalid Input Parameter!");
    ASSERT_TRUE(state.run.Calculated);
    EXPECT_FALSE(PrintReport(state, job).HasMessage());
    EXPECT_TRUE(job.Shows("Watershed Area: ten km2"));
    EXPECT_TRUE(job.Shows("Avg TP Inflow: " + inflow + " ug/L"));
}

}  // namespace
}  // namespace vorande
