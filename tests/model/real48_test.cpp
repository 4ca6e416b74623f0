#include "model/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vorande {
namespace {

// 2^e as an extended value.
Extended Two(int e) { return std::ldexp(1.0L, e); }

struct RoundingCase {
    const char* name;
    Extended value;
    std::optional<Extended> expected;  // nothing: does not fit
};

void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

// A 48-bit real has 40 significant bits: one step above 1 is 2^-39.
const RoundingCase kRoundingCases[] = {
    {"One", 1.0L, 1.0L},
    {"SmallestStepKept", 1.0L + Two(-39), 1.0L + Two(-39)},
    {"TieToEvenDown", 1.0L + Two(-40), 1.0L},
    {"TieToEvenUp", 1.0L + 3 * Two(-40), 1.0L + Two(-38)},
    {"AboveTieRoundsUp", 1.0L + Two(-40) + Two(-60), 1.0L + Two(-39)},
    {"BelowTieRoundsDown", 1.0L + Two(-40) - Two(-60), 1.0L},
    {"NegativeTieToEven", -(1.0L + 3 * Two(-40)), -(1.0L + Two(-38))},
    {"DecimalFraction", 0.1L, 0x1.999999999ap-4L},
    {"SmallestKept", Two(-128), Two(-128)},
    {"BelowSmallestIsZero", Two(-128) - Two(-140), 0.0L},
    {"NegativeBelowSmallestIsZero", -Two(-129), 0.0L},
    {"LargestFits", Two(127) - Two(87), Two(127) - Two(87)},
    {"RoundsUpOutOfRange", Two(127) - Two(86), std::nullopt},
    {"TwoToThe127DoesNotFit", Two(127), std::nullopt},
    {"NegativeOutOfRange", -Two(127), std::nullopt},
    {"TenToThe39DoesNotFit", 1e39L, std::nullopt},
    {"Infinity", HUGE_VALL, std::nullopt},
};

class RoundReal48Test : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundReal48Test, KeepsFortyBitsWithinTheRange)
{
    const RoundingCase& c = GetParam();
    const std::optional<double> rounded = RoundReal48(c.value);
    ASSERT_EQ(rounded.has_value(), c.expected.has_value());
    if (rounded) {
        EXPECT_EQ(Extended(*rounded), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, RoundReal48Test, testing::ValuesIn(kRoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreReal48, RoundsLikeTheField)
{
    EXPECT_EQ(StoreReal48(1.0L + 3 * Two(-40)), 1.0L + Two(-38));
    EXPECT_EQ(StoreReal48(Two(-130)), 0.0);
}

TEST(StoreReal48, ValueThatDoesNotFitOverflows)
{
    try {
        StoreReal48(1e39L);
        FAIL() << "1e39 was stored";
    } catch (const ArithmeticFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
}

}  // namespace
}  // namespace vorande
