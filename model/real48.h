// The 48-bit real of the older program's input fields: a sign, a 39-bit
// fraction with a hidden bit (40 significant bits) and an 8-bit exponent.
// Its values are a subset of the doubles, so a field holds it as a double
// that has passed through one of these roundings.
#pragma once

#include <optional>

#include "model/checked_math.h"

namespace vorande {

// Rounds to 40 significant bits, to nearest with ties to even. A magnitude
// below 2^-128 becomes 0; nothing when the rounded magnitude is 2^127 or more.
std::optional<double> RoundReal48(Extended x);

// The same rounding as a store into a 48-bit field: a value that does not
// fit is "Floating point overflow".
double StoreReal48(Extended x);

}  // namespace vorande
