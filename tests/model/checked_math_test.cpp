#include "model/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/power.h"

namespace vorande {
namespace {

constexpr const char* kDivision = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

struct FaultCase {
    const char* name;
    std::function<void()> operation;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const Extended kHuge = std::numeric_limits<Extended>::max();

const FaultCase kFaultCases[] = {
    {"DivisionByZero", [] { Div(1, 0); }, kDivision},
    {"NegativeDividedByZero", [] { Div(-3, 0); }, kDivision},
    {"ZeroDividedByZero", [] { Div(0, 0); }, kInvalid},
    {"QuotientPastTheRange", [] { Div(kHuge, 0.5L); }, kOverflow},
    {"LogarithmOfZero", [] { Ln(0); }, kInvalid},
    {"LogarithmOfNegative", [] { Ln(-1); }, kInvalid},
    {"SquareRootOfNegative", [] { Sqrt(-1e-300L); }, kInvalid},
    {"ExponentialPastTheRange", [] { Exp(20000); }, kOverflow},
    {"InfiniteProduct", [] { Finite(kHuge * 2); }, kOverflow},
    {"NotANumber", [] { Finite(std::nanl("")); }, kInvalid},
    {"StoredPastTheDoubleRange", [] { StoreDouble(1e400L); }, kOverflow},
    {"PowerOfZero", [] { power(0, 2); }, kInvalid},
    {"PowerOfNegative", [] { power(-2, 2); }, kInvalid},
    {"PowerPastTheDoubleRange", [] { power(10, 400); }, kOverflow},
};

class CheckedMathFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckedMathFaultTest, ThrowsItsMessage)
{
    try {
        GetParam().operation();
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_STREQ(fault.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckedMathFaultTest, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckedMath, DefinedOperationsGiveTheirValue)
{
    EXPECT_EQ(Div(3, 4), 0.75L);
    EXPECT_EQ(Div(0, 4), 0.0L);
    EXPECT_EQ(Ln(1), 0.0L);
    EXPECT_EQ(Sqrt(0), 0.0L);
    EXPECT_EQ(Sqrt(2.25L), 1.5L);
    EXPECT_EQ(Exp(-20000), 0.0L);
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    EXPECT_EQ(StoreDouble(0.1L), 0.1);
}

TEST(Power, IsExpOfYTimesLnX)
{
    EXPECT_NEAR(power(2, 10), 1024, 1e-12);
    EXPECT_NEAR(power(10, 1.44), 27.542287033381662, 1e-12);
    EXPECT_NEAR(power(4, -0.5), 0.5, 1e-15);
    EXPECT_EQ(power(7.5, 0), 1.0);
}

}  // namespace
}  // namespace vorande
