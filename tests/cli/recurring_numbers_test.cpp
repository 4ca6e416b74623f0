// The kept texts of recurring number sets are the texts the line would
// write for those numbers, whether the set is new, seen before, or pushed
// out by newer sets and written again; a set with anything but finite
// numbers is left as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "batch/output_fields.h"
#include "batch/recurring_numbers.h"
#include "batch/run_values.h"

namespace vorande {
namespace {

std::string Written(double value)
{
    std::string text;
    AppendPlainNumber(text, value);
    return text;
}

TEST(RecurringNumberTexts, GiveTheTextsOfTheirNumbersAsSetsComeAndGo)
{
    RecurringNumberTexts kept;
    // Twelve sets, more than are kept, visited twice over in a shuffled
    // order; each differs from the next in one number (0 and -0 differ).
    std::vector<std::vector<double>> sets;
    for (int k = 0; k < 12; ++k) sets.push_back({0.1 * k, 1.0 / 3, k == 5 ? -0.0 : 0.0, 1500});
    for (int visit = 0; visit < 24; ++visit) {
        const std::vector<double>& numbers = sets[(visit * 7) % sets.size()];
        std::vector<ExtraValue> values;
        for (const double number : numbers) values.push_back(ExtraValue::Number(number));
        kept.Share(values);
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            ASSERT_EQ(values[k].kind, ExtraValue::Kind::Json);
            EXPECT_EQ(values[k].text, Written(numbers[k])) << "visit " << visit;
        }
    }
}

TEST(RecurringNumberTexts, LeaveASetWithANullOrANonFiniteNumber)
{
    RecurringNumberTexts kept;
    for (const ExtraValue odd : {ExtraValue{}, ExtraValue::Number(std::numeric_limits<double>::quiet_NaN()),
                                 ExtraValue::Number(HUGE_VAL), ExtraValue::Text("NGP")}) {
        std::vector<ExtraValue> values = {ExtraValue::Number(0.2), odd};
        kept.Share(values);
        EXPECT_EQ(values[0].kind, ExtraValue::Kind::Number);
        EXPECT_EQ(values[1].kind, odd.kind);
    }
}

// The two recurring blocks of the inputs are the region's calibration
// values and its error terms.
TEST(RecurringNumberTexts, TheInputBlocksAreTheCalibrationValuesAndErrorTerms)
{
    EXPECT_EQ(kRunInputNames[kFirstCalibrationInput], "stream_p_ug_l");
    EXPECT_EQ(kRunInputNames[kFirstCalibrationInput + kCalibrationInputCount - 1], "atmos_load_kg_km2_yr");
    EXPECT_EQ(kRunInputNames[kFirstErrorTermInput], "v1");
    EXPECT_EQ(kFirstErrorTermInput + kErrorTermInputCount, kRunInputCount);
    EXPECT_EQ(kRunInputNames[kRunInputCount - 1], "s2");
}

}  // namespace
}  // namespace vorande
