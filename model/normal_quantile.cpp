#include "model/normal_quantile.h"

#include <array>
#include <cmath>
#include <limits>

namespace vorande {

namespace {

// The lower tail, p ≤ 0.5: a rational first guess good to about 1e-9
// (Acklam's coefficients), then Halley steps on Φ(z) − p, with Φ from the
// complementary error function so that the tail keeps its relative accuracy.
Extended LowerQuantile(Extended p)
{
    constexpr std::array<Extended, 6> a = {-3.969683028665376e+01L, 2.209460984245205e+02L,  -2.759285104469687e+02L,
                                           1.383577518672690e+02L,  -3.066479806614716e+01L, 2.506628277459239e+00L};
    constexpr std::array<Extended, 5> b = {-5.447609879822406e+01L, 1.615858368580409e+02L, -1.556989798598866e+02L,
                                           6.680131188771972e+01L, -1.328068155288572e+01L};
    constexpr std::array<Extended, 6> c = {-7.784894002430293e-03L, -3.223964580411365e-01L, -2.400758277161838e+00L,
                                           -2.549732539343734e+00L, 4.374664141464968e+00L,  2.938163982698783e+00L};
    constexpr std::array<Extended, 4> d = {7.784695709041462e-03L, 3.224671290700398e-01L, 2.445134137142996e+00L,
                                           3.754408661907416e+00L};
    constexpr Extended centralFrom = 0.02425L;

    Extended z;
    if (p < centralFrom) {
        const Extended q = std::sqrt(-2.0L * std::log(p));
        z = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0L);
    } else {
        const Extended q = p - 0.5L;
        const Extended r = q * q;
        z = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0L);
    }
    const Extended sqrtTwo = std::sqrt(2.0L);
    const Extended sqrtTwoPi = std::sqrt(2.0L * 3.141592653589793238462643383279502884L);
    // Each Halley step triples the correct digits; two leave nothing to gain.
    for (int step = 0; step < 2; ++step) {
        const Extended error = 0.5L * std::erfc(-z / sqrtTwo) - p;
        const Extended u = error * sqrtTwoPi * std::exp(z * z / 2.0L);
        z -= u / (1.0L + z * u / 2.0L);
    }
    return z;
}

}  // namespace

Extended NormalQuantile(Extended p)
{
    if (!(p > 0.0L && p < 1.0L)) return std::numeric_limits<Extended>::quiet_NaN();
    if (p == 0.5L) return 0.0L;
    // The upper half by symmetry: 1 − p is exact there, and the lower tail
    // keeps the precision that Φ(z) − p would lose near 1.
    return p < 0.5L ? LowerQuantile(p) : -LowerQuantile(1.0L - p);
}

}  // namespace vorande
