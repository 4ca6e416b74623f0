#pragma once

#include "model/checked_math.h"

namespace vorande {

// x raised to y as exp(y × ln x) in extended precision, rounded to double.
// Every power and every square of the model is formed with it, so it exists
// only for a positive base: x ≤ 0 is "Invalid floating point operation".
double power(double x, double y);

}  // namespace vorande
