// The load target as text, and the fields that carry its answer.
#include "batch/run_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_lake.h"

namespace vorande {
namespace {

struct TargetTextCase {
    const char* name;
    const char* text;
    TargetKind kind;
    double value;
    const char* problem;  // "" for a target
};

const TargetTextCase kTargetTexts[] = {
    {"TP", "tp=20", TargetKind::TP, 20, ""},
    {"ChlrA", "chla=7.5", TargetKind::ChlrA, 7.5, ""},
    {"Secchi", "secchi=2", TargetKind::Secchi, 2, ""},
    {"TSI", "tsi=50", TargetKind::TSI, 50, ""},
    {"Bloom", "bloom20=10", TargetKind::Bloom20, 10, ""},
    {"Exponent", "tp=1.5e1", TargetKind::TP, 15, ""},
    // A value of 0 or below is a target; the solver says it cannot be met.
    {"Zero", "tp=0", TargetKind::TP, 0, ""},
    {"NoEquals", "tp", TargetKind::TP, 0,
     "target \"tp\" is not KIND=VALUE (KIND one of tp, chla, secchi, tsi, bloom20)"},
    {"UnknownKind", "chl=5", TargetKind::TP, 0,
     "target kind \"chl\" is unknown (KIND one of tp, chla, secchi, tsi, bloom20)"},
    {"KindInCapitals", "TP=20", TargetKind::TP, 0,
     "target kind \"TP\" is unknown (KIND one of tp, chla, secchi, tsi, bloom20)"},
    {"EmptyValue", "tp=", TargetKind::TP, 0, "target value \"\" is not a number"},
    {"CommaDecimal", "tp=1,5", TargetKind::TP, 0, "target value \"1,5\" is not a number"},
    {"Unit", "tp=20ug/L", TargetKind::TP, 0, "target value \"20ug/L\" is not a number"},
    {"Empty", "", TargetKind::TP, 0, "target \"\" is not KIND=VALUE (KIND one of tp, chla, secchi, tsi, bloom20)"},
};

class TargetTextTest : public testing::TestWithParam<TargetTextCase> {};

TEST_P(TargetTextTest, ReadsKindAndValue)
{
    const TargetTextCase& c = GetParam();
    const Expected<LoadTarget> parsed = ParseTargetText(c.text);
    EXPECT_EQ(parsed.Error(), c.problem);
    if (std::string(c.problem).empty()) {
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->kind, c.kind);
        EXPECT_EQ(parsed->value, c.value);
        EXPECT_EQ(parsed->confidence, 50);
        EXPECT_EQ(TargetKindName(c.kind), std::string(c.text).substr(0, std::string(c.text).find('=')));
    } else {
        EXPECT_FALSE(parsed);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TargetTextTest, testing::ValuesIn(kTargetTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfidenceText, ReadsAPercentageFromFiftyToBelowAHundred)
{
    const struct {
        const char* text;
        double confidence;  // 0: a problem
        const char* problem;
    } cases[] = {
        {"90", 90, ""},
        {"97.5", 97.5, ""},
        {"95%", 95, ""},
        {"50", 50, ""},
        {"100", 0, "confidence \"100\" must lie at or above 50 and below 100 (%)"},
        {"49.9", 0, "confidence \"49.9\" must lie at or above 50 and below 100 (%)"},
        {"0", 0, "confidence \"0\" must lie at or above 50 and below 100 (%)"},
        {"-5", 0, "confidence \"-5\" must lie at or above 50 and below 100 (%)"},
        {"0.9", 0,
         "confidence \"0.9\" must lie at or above 50 and below 100 (%); 0.9 looks like a fraction: write 90 for 90 %"},
        {"0.975%", 0,
         "confidence \"0.975%\" must lie at or above 50 and below 100 (%); 0.975 looks like a fraction: write 97.5 for "
         "97.5 %"},
        {"99.99999999999999999", 0, "confidence \"99.99999999999999999\" must lie at or above 50 and below 100 (%)"},
        {"high", 0, "confidence \"high\" is not a number"},
        {"", 0, "confidence \"\" is not a number"},
        {"%", 0, "confidence \"%\" is not a number"},
    };
    for (const auto& c : cases) {
        const Expected<double> parsed = ParseConfidenceText(c.text);
        EXPECT_EQ(parsed.Error(), c.problem) << c.text;
        EXPECT_EQ(parsed ? *parsed : 0, c.confidence) << c.text;
    }
}

using Value = decltype(TargetField::value);

std::vector<std::string> Names(const std::vector<TargetField>& fields)
{
    std::vector<std::string> names;
    for (const TargetField& field : fields) names.push_back(field.name);
    return names;
}

const std::vector<std::string> kOrder = {"target",
                                         "confidence",
                                         "allowable_avg_in_tp_ug_l",
                                         "allowable_phos_load_kg_yr",
                                         "phos_load_kg_yr",
                                         "load_reduction_pct",
                                         "allowable_stream_p_ug_l",
                                         "target_message",
                                         "allowable_pred_tp_ug_l",
                                         "allowable_pred_chla_ug_l",
                                         "allowable_pred_secchi_m"};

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
    const std::vector<Value> expected = {std::string("tp=10"),
                                         90.0,
                                         result.allowableAvgInTP,
                                         result.allowablePhosLoad,
                                         lake.run.PhosLoad,
                                         *result.loadReductionPct,
                                         *result.allowableStreamP,
                                         std::string(""),
                                         result.predTP,
                                         result.predChlrA,
                                         result.predSecchi};
    ASSERT_EQ(expected.size(), kOrder.size());
    for (std::size_t i = 0; i < kOrder.size(); ++i) EXPECT_EQ(fields[i].value, expected[i]) << kOrder[i];
}

TEST(LoadTargetFields, AnUnsolvedTargetGivesNullsAndItsMessage)
{
    fixtures::TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const LoadTarget target{TargetKind::Bloom20, 100, 50};
    const std::vector<TargetField> fields = SolveLoadTargetFields(lake.run, "bloom20=100", target);
    ASSERT_EQ(Names(fields), kOrder);
    const std::vector<Value> expected = {std::string("bloom20=100"),
                                         std::monostate{},  // the bloom goal takes no confidence
                                         std::monostate{}, std::monostate{}, lake.run.PhosLoad, std::monostate{},
                                         std::monostate{}, SolveLoadTarget(lake.run, target).message,
                                         // no predictions at an allowable load that was not found
                                         std::monostate{}, std::monostate{}, std::monostate{}};
    ASSERT_EQ(expected.size(), kOrder.size());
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
