#include "model/checked_math.h"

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

void ThrowNotFinite(Extended x)
{
    throw ArithmeticFault(std::isnan(x) ? FaultKind::InvalidOperation : FaultKind::Overflow);
}

void ThrowFault(FaultKind kind) { throw ArithmeticFault(kind); }

}  // namespace vorande
