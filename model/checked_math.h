// Extended-precision arithmetic with the faults of the model caught.
//
// Every expression of the model is formed in long double (the 80-bit x87
// type on this target) and rounded when it is stored. An operation without a
// defined result throws ArithmeticFault, which unwinds to the command that
// started the work; no NaN or infinity ever reaches a stored value or a text.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace vorande {

using Extended = long double;

enum class FaultKind { DivisionByZero, InvalidOperation, Overflow };

class ArithmeticFault : public std::runtime_error {
public:
    explicit ArithmeticFault(FaultKind kind);
    FaultKind Kind() const { return kind_; }

private:
    FaultKind kind_;
};

// A text that should hold a whole number and does not; ends the command
// like an arithmetic fault.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message the user sees for each fault.
const char* FaultMessage(FaultKind kind);

// Throws the fault of a result that is not finite: InvalidOperation for a
// NaN, Overflow for an infinity. Kept out of line, off the path of a run.
[[noreturn]] void ThrowNotFinite(Extended x);
[[noreturn]] void ThrowFault(FaultKind kind);

// Throws Overflow when a product or sum left the extended range.
inline Extended Finite(Extended x)
{
    if (!std::isfinite(x)) [[unlikely]]
        ThrowNotFinite(x);
    return x;
}

// a ÷ b: "Floating point division by zero" for b = 0, "Invalid floating
// point operation" for 0 ÷ 0, "Floating point overflow" past the range.
inline Extended Div(Extended a, Extended b)
{
    if (b == 0.0L) [[unlikely]]
        ThrowFault(a == 0.0L ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    return Finite(a / b);
}

// Natural logarithm; x ≤ 0 is an invalid operation.
inline Extended Ln(Extended x)
{
    if (!(x > 0.0L)) [[unlikely]]
        ThrowFault(FaultKind::InvalidOperation);
    return logl(x);
}

// e^x; a result past the extended range overflows, a tiny one is 0.
inline Extended Exp(Extended x) { return Finite(expl(Finite(x))); }

// Square root; x < 0 is an invalid operation.
inline Extended Sqrt(Extended x)
{
    if (x < 0.0L) [[unlikely]]
        ThrowFault(FaultKind::InvalidOperation);
    return sqrtl(x);
}

// Rounds to a double as a store does; beyond the double range it overflows.
inline double StoreDouble(Extended x)
{
    const double stored = static_cast<double>(Finite(x));
    if (std::isinf(stored)) [[unlikely]]
        ThrowFault(FaultKind::Overflow);
    return stored;
}

}  // namespace vorande
