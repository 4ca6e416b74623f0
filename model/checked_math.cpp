#include "model/checked_math.h"

#include <cfloat>
#include <cmath>

namespace vorande {

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(FaultMessage(kind)), kind_(kind) {}

const char* FaultMessage(FaultKind kind)
{
    switch (kind) {
        case FaultKind::DivisionByZero:
            return "Floating point division by zero";
        case FaultKind::InvalidOperation:
            return "Invalid floating point operation";
        case FaultKind::Overflow:
            return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

Extended Finite(Extended x)
{
    if (std::isnan(x)) throw ArithmeticFault(FaultKind::InvalidOperation);
    if (std::isinf(x)) throw ArithmeticFault(FaultKind::Overflow);
    return x;
}

Extended Div(Extended a, Extended b)
{
    if (b == 0.0L) throw ArithmeticFault(a == 0.0L ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    return Finite(a / b);
}

Extended Ln(Extended x)
{
    if (!(x > 0.0L)) throw ArithmeticFault(FaultKind::InvalidOperation);
    return logl(x);
}

Extended Exp(Extended x) { return Finite(expl(Finite(x))); }

Extended Sqrt(Extended x)
{
    if (x < 0.0L) throw ArithmeticFault(FaultKind::InvalidOperation);
    return sqrtl(x);
}

double StoreDouble(Extended x)
{
    Finite(x);
    const double stored = static_cast<double>(x);
    if (std::isinf(stored)) throw ArithmeticFault(FaultKind::Overflow);
    return stored;
}

}  // namespace vorande
