#include "model/real48.h"

#include <cmath>

namespace vorande {

std::optional<double> RoundReal48(Extended x)
{
    if (std::isnan(x) || std::isinf(x)) return std::nullopt;
    if (std::fabs(x) < std::ldexp(1.0L, -128)) return 0.0;
    int exponent = 0;
    const Extended fraction = frexpl(x, &exponent);  // 0.5 <= |fraction| < 1
    // rintl rounds to nearest with ties to even, the mode the program always runs in.
    const Extended rounded = ldexpl(rintl(ldexpl(fraction, 40)), exponent - 40);
    if (std::fabs(rounded) >= std::ldexp(1.0L, 127)) return std::nullopt;
    return static_cast<double>(rounded);
}

double StoreReal48(Extended x)
{
    Finite(x);
    const std::optional<double> stored = RoundReal48(x);
    if (!stored) throw ArithmeticFault(FaultKind::Overflow);
    return *stored;
}

}  // namespace vorande
