#include "model/normal_quantile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorande {
namespace {

// Quantiles of the normal distribution to 19 digits (from the inverse error
// function in high precision).
struct KnownQuantile {
    long double p;
    long double z;
};

TEST(NormalQuantile, MatchesTheTables)
{
    const KnownQuantile known[] = {
        {0.5L, 0.0L},
        {0.75L, 0.6744897501960817432L},
        {0.9L, 1.281551565544600467L},
        {0.95L, 1.644853626951472715L},
        {0.975L, 1.959963984540054236L},
        {0.99L, 2.326347874040841101L},
        {0.999L, 3.090232306167813542L},
        {0.25L, -0.6744897501960817432L},
        {0.01L, -2.326347874040841101L},
        {1e-10L, -6.361340902404056205L},
    };
    for (const KnownQuantile& k : known)
        EXPECT_NEAR(NormalQuantile(k.p), k.z, 1e-17L * std::fabs(k.z)) << "p = " << double(k.p);
}

TEST(NormalQuantile, InvertsTheDistributionOverTheWholeRange)
{
    // Φ(z(p)) = p, with Φ from the complementary error function so that the
    // tails are judged relative to their own size.
    for (long double p = 1e-300L; p < 0.5L; p *= 7.3L) {
        const long double z = NormalQuantile(p);
        const long double lower = 0.5L * std::erfc(-z / std::sqrt(2.0L));
        EXPECT_NEAR(lower / p, 1.0L, 1e-15L) << "p = " << double(p);
        // The upper half mirrors the lower, wherever 1 − p is not 1.
        if (p > 1e-18L) {
            EXPECT_EQ(NormalQuantile(1.0L - p), -NormalQuantile(1.0L - (1.0L - p))) << "p = " << double(p);
        }
    }
    for (int c = 1; c < 100; ++c) {
        const long double p = c / 100.0L;
        const long double z = NormalQuantile(p);
        const long double upper = 0.5L * std::erfc(z / std::sqrt(2.0L));
        EXPECT_NEAR(upper, 1.0L - p, 1e-17L) << "c = " << c;
    }
}

TEST(NormalQuantile, OutsideTheOpenIntervalIsNotANumber)
{
    for (long double p : {0.0L, 1.0L, -0.5L, 1.5L}) EXPECT_TRUE(std::isnan(NormalQuantile(p))) << double(p);
}

}  // namespace
}  // namespace vorande
