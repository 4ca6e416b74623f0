#include "model/power.h"

namespace vorande {

double power(double x, double y) { return StoreDouble(Exp(Finite(static_cast<Extended>(y) * Ln(x)))); }

}  // namespace vorande
