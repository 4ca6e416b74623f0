// The standard normal quantile: the z below which a fraction p of a normal
// distribution lies. It turns a confidence level into the number of standard
// deviations of a one-sided bound.
#pragma once

#include "model/checked_math.h"

namespace vorande {

// z with Φ(z) = p, for 0 < p < 1, accurate to the extended type's precision
// over the whole range (tails included); 0 at p = 0.5, −z(1 − p) = z(p).
// The caller keeps p inside (0, 1); outside it the result is not a number.
Extended NormalQuantile(Extended p);

}  // namespace vorande
