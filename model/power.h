#pragma once

#include "model/checked_math.h"

namespace vorande {

// x^y from ln x already formed: exp(y × ln x) in extended precision, rounded
// to double. The same value as power(x, y) for the same ln x.
inline double PowerOfLog(Extended lnX, double y) { return StoreDouble(Exp(Finite(static_cast<Extended>(y) * lnX))); }

// x raised to y as exp(y × ln x) in extended precision, rounded to double.
// Every power and every square of the model is formed with it, so it exists
// only for a positive base: x ≤ 0 is "Invalid floating point operation".
inline double power(double x, double y) { return PowerOfLog(Ln(x), y); }

}  // namespace vorande
