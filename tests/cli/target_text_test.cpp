#include "cli/target_text.h"

#include <gtest/gtest.h>

#include <string>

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
    const ParsedTarget parsed = ParseTargetText(c.text);
    EXPECT_EQ(parsed.problem, c.problem);
    if (std::string(c.problem).empty()) {
        ASSERT_TRUE(parsed.target);
        EXPECT_EQ(parsed.target->kind, c.kind);
        EXPECT_EQ(parsed.target->value, c.value);
        EXPECT_EQ(parsed.target->confidence, 50);
        EXPECT_EQ(TargetKindName(c.kind), std::string(c.text).substr(0, std::string(c.text).find('=')));
    } else {
        EXPECT_FALSE(parsed.target);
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
        const ParsedConfidence parsed = ParseConfidenceText(c.text);
        EXPECT_EQ(parsed.problem, c.problem) << c.text;
        EXPECT_EQ(parsed.confidence.value_or(0), c.confidence) << c.text;
    }
}

}  // namespace
}  // namespace vorande
