#include "cli/load_target_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_lake.h"

namespace vorande {
namespace {

using Value = std::variant<std::monostate, double, std::string>;

std::vector<std::string> Names(const std::vector<TargetField>& fields)
{
    std::vector<std::string> names;
    for (const TargetField& field : fields) names.push_back(field.name);
    return names;
}

const std::vector<std::string> kOrder = {
    "target",          "confidence",         "allowable_avg_in_tp_ug_l", "allowable_phos_load_kg_yr",
    "phos_load_kg_yr", "load_reduction_pct", "allowable_stream_p_ug_l",  "target_message"};

TEST(LoadTargetFields, ASolvedTargetGivesEveryNumber)
{
    fixtures::TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const LoadTarget target{TargetKind::TP, 10, 90};
    const LoadTargetResult result = SolveLoadTarget(lake.run, target);
    ASSERT_TRUE(result.solved);
    const std::vector<TargetField> fields = SolveLoadTargetFields(lake.run, "tp=10", target);
    EXPECT_EQ(Names(fields), kOrder);
    EXPECT_EQ(std::vector<std::string>(LoadTargetFieldNames().begin(), LoadTargetFieldNames().end()), kOrder);
    const std::vector<Value> expected = {std::string("tp=10"),     90.0,
                                         result.allowableAvgInTP,  result.allowablePhosLoad,
                                         lake.run.PhosLoad,        *result.loadReductionPct,
                                         *result.allowableStreamP, std::string("")};
    for (std::size_t i = 0; i < kOrder.size(); ++i) EXPECT_EQ(fields[i].value, expected[i]) << kOrder[i];
}

TEST(LoadTargetFields, AnUnsolvedTargetGivesNullsAndItsMessage)
{
    fixtures::TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const LoadTarget target{TargetKind::Bloom20, 100, 50};
    const std::vector<TargetField> fields = SolveLoadTargetFields(lake.run, "bloom20=100", target);
    ASSERT_EQ(Names(fields), kOrder);
    const std::vector<Value> expected = {
        std::string("bloom20=100"), std::monostate{},  // the bloom goal takes no confidence
        std::monostate{},           std::monostate{}, lake.run.PhosLoad,
        std::monostate{},           std::monostate{}, SolveLoadTarget(lake.run, target).message};
    for (std::size_t i = 0; i < kOrder.size(); ++i) EXPECT_EQ(fields[i].value, expected[i]) << kOrder[i];
    EXPECT_NE(std::get<std::string>(fields[7].value), "");
}

TEST(LoadTargetFields, ARunThatStoppedBeforeItsBudget)
{
    fixtures::TestLake lake;
    lake.sheet.WatAreaText = "";
    ASSERT_EQ(lake.Run().message, kInvalidInputParameter);
    const std::vector<TargetField> fields = SolveLoadTargetFields(lake.run, "tp=20", {TargetKind::TP, 20, 50});
    EXPECT_EQ(fields[4].value, Value{});  // no load without a budget
    EXPECT_EQ(fields[7].value,
              Value{std::string("The lake's inputs could not all be read, so there is no water budget for them.")});
}

}  // namespace
}  // namespace vorande
