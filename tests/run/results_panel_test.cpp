#include "run/results_panel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "model/real48.h"
#include "tests/support/test_lake.h"

namespace vorande {
namespace {

using fixtures::TestLake;

// A calculated run with round results set directly: AvgInTP cannot be
// PhosLoad ÷ OutVol here.
TestLake RoundResults()
{
    TestLake lake;
    lake.run.OutVol = 1;
    lake.run.WatLoad = 1;
    lake.run.ResTime = 1;
    lake.run.PhosLoad = 100;
    lake.run.AvgInTP = 50;
    lake.run.CVtp = StoreReal48(25.4L);
    lake.run.Calculated = true;
    ModelContext context = lake.Context();
    OutputResults(context);
    return lake;
}

TEST(OutputResults, WritesTheModelUnits)
{
    TestLake lake = RoundResults();
    EXPECT_EQ(lake.texts.OutVolEditBox, "1.00");
    EXPECT_EQ(lake.texts.WatLoadEditBox, "1.00");
    EXPECT_EQ(lake.texts.ResTimeEditBox, "1.0");
    EXPECT_EQ(lake.texts.PhosLoadEditBox, "100");
    EXPECT_EQ(lake.texts.AvgInTPEditBox, "50");
    EXPECT_EQ(lake.texts.CVtpEditBox, "25.4");
}

TEST(OutputResults, SetsEverySelectorBackToItsModelUnit)
{
    TestLake lake = RoundResults();
    for (UnitSelector selector : kUnitSelectors) SelectorText(lake.texts, selector) = UnitChoices(selector).back();
    lake.texts.PhosRetEditBox = "0.69";
    ModelContext context = lake.Context();
    OutputResults(context);
    for (UnitSelector selector : kUnitSelectors) {
        EXPECT_EQ(SelectorText(lake.texts, selector), UnitChoices(selector).front());
        // The handler gives the same text for the model unit.
        const std::string written = ValueBoxText(lake.texts, selector);
        UnitsChange(selector, lake.run, lake.texts, lake.separators);
        EXPECT_EQ(ValueBoxText(lake.texts, selector), written);
    }
    EXPECT_EQ(lake.texts.PhosRetEditBox, "0.69");
}

struct UnitCase {
    UnitSelector selector;
    const char* unit;
    const char* shown;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << '"' << c.unit << '"'; }

const UnitCase kUnitCases[] = {
    {UnitSelector::OutVolUnits, "hm3/yr", "1.00"},      {UnitSelector::OutVolUnits, "ft3/sec", "1.12"},
    {UnitSelector::OutVolUnits, "m3/sec", "0.03"},      {UnitSelector::OutVolUnits, "L/day", "2,739,744.00"},
    {UnitSelector::OutVolUnits, "L/hr", "114,156.00"},  {UnitSelector::OutVolUnits, "gal/day", "724,800.00"},
    {UnitSelector::OutVolUnits, "gal/hr", "30,200.00"}, {UnitSelector::WatLoadUnits, "m/yr", "1.00"},
    {UnitSelector::WatLoadUnits, "ft/yr", "3.28"},      {UnitSelector::WatLoadUnits, "in/day", "0.11"},
    {UnitSelector::ResTimeUnits, "years", "1.0"},       {UnitSelector::ResTimeUnits, "days", "365"},
    {UnitSelector::ResTimeUnits, "hours", "8760"},      {UnitSelector::PhosLoadUnits, "kg/yr", "100"},
    {UnitSelector::PhosLoadUnits, "lbs/yr", "220"},     {UnitSelector::AvgInTPunits, "ug/L", "50"},
    {UnitSelector::AvgInTPunits, "mg/L", "0.050"},      {UnitSelector::AvgInTPunits, "mg/l", "50"},
    {UnitSelector::CVtpUnits, "ug/L", "25.4"},          {UnitSelector::CVtpUnits, "mg/L", "0.025"},
    {UnitSelector::OutVolUnits, "furlongs", "1.00"},    {UnitSelector::ResTimeUnits, "Days", "1.0"},
    {UnitSelector::WatLoadUnits, "ft/yr ", "1.00"},     {UnitSelector::PhosLoadUnits, "", "100"},
};

class UnitsChangeTest : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitsChangeTest, ConvertsFromTheField)
{
    const UnitCase& c = GetParam();
    TestLake lake = RoundResults();
    ValueBoxText(lake.texts, c.selector) = "typed over";  // never read back
    SelectorText(lake.texts, c.selector) = c.unit;
    UnitsChange(c.selector, lake.run, lake.texts, lake.separators);
    EXPECT_EQ(ValueBoxText(lake.texts, c.selector), c.shown);
}

std::string CaseName(const UnitCase& c)
{
    const char* names[] = {"AvgInTP", "PhosLoad", "CVtp", "OutVol", "ResTime", "WatLoad"};
    std::string name = names[static_cast<int>(c.selector)];
    name += '_';
    for (const char* p = c.unit; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name + "_" + std::to_string(std::string(c.unit).size());
}

INSTANTIATE_TEST_SUITE_P(Units, UnitsChangeTest, testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return CaseName(info.param); });

TEST(UnitsChange, BackAndForthGivesTheSameTexts)
{
    TestLake lake = RoundResults();
    for (const char* unit : {"gal/hr", "hm3/yr", "gal/hr"}) {
        lake.texts.OutVolUnits = unit;
        UnitsChange(UnitSelector::OutVolUnits, lake.run, lake.texts, lake.separators);
    }
    EXPECT_EQ(lake.texts.OutVolEditBox, "30,200.00");
}

TEST(UnitsChange, NothingUntilCalculated)
{
    TestLake lake = RoundResults();
    lake.run.Calculated = false;
    for (UnitSelector selector : kUnitSelectors) {
        ValueBoxText(lake.texts, selector) = "";
        SelectorText(lake.texts, selector) = UnitChoices(selector).back();
        UnitsChange(selector, lake.run, lake.texts, lake.separators);
        EXPECT_EQ(ValueBoxText(lake.texts, selector), "");
    }
}

TEST(UnitsChange, NotAvailableEstimateStaysNA)
{
    TestLake lake = RoundResults();
    lake.run.CVtp = 0;
    ModelContext context = lake.Context();
    OutputResults(context);
    ASSERT_EQ(lake.texts.CVtpEditBox, "NA");
    for (const char* unit : {"mg/L", "ug/L"}) {
        lake.texts.CVtpUnits = unit;
        UnitsChange(UnitSelector::CVtpUnits, lake.run, lake.texts, lake.separators);
        EXPECT_EQ(lake.texts.CVtpEditBox, "NA");
    }
}

TEST(UnitsChange, LargeOutflowIsGrouped)
{
    TestLake lake = RoundResults();
    lake.run.OutVol = 1500;
    ModelContext context = lake.Context();
    OutputResults(context);
    EXPECT_EQ(lake.texts.OutVolEditBox, "1,500.00");
    lake.texts.OutVolUnits = "m3/sec";
    UnitsChange(UnitSelector::OutVolUnits, lake.run, lake.texts, lake.separators);
    EXPECT_EQ(lake.texts.OutVolEditBox, "47.57");  // 1500 × 0.03171 = 47.565
}

TEST(UnitsChange, FollowsTheSeparators)
{
    TestLake lake = RoundResults();
    lake.separators = Separators{",", "."};
    lake.texts.OutVolUnits = "L/day";
    UnitsChange(UnitSelector::OutVolUnits, lake.run, lake.texts, lake.separators);
    EXPECT_EQ(lake.texts.OutVolEditBox, "2.739.744,00");
}

TEST(UnitChoices, ListTheModelUnitFirst)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(UnitChoices(UnitSelector::AvgInTPunits), (List{"ug/L", "mg/L"}));
    EXPECT_EQ(UnitChoices(UnitSelector::PhosLoadUnits), (List{"kg/yr", "lbs/yr"}));
    EXPECT_EQ(UnitChoices(UnitSelector::CVtpUnits), (List{"ug/L", "mg/L"}));
    EXPECT_EQ(UnitChoices(UnitSelector::OutVolUnits),
              (List{"hm3/yr", "ft3/sec", "m3/sec", "L/day", "L/hr", "gal/day", "gal/hr"}));
    EXPECT_EQ(UnitChoices(UnitSelector::ResTimeUnits), (List{"years", "days", "hours"}));
    EXPECT_EQ(UnitChoices(UnitSelector::WatLoadUnits), (List{"m/yr", "ft/yr", "in/day"}));
}

}  // namespace
}  // namespace vorande
