// Extended-precision arithmetic with the faults of the model caught.
//
// Every expression of the model is formed in long double (the 80-bit x87
// type on this target) and rounded when it is stored. An operation without a
// defined result throws ArithmeticFault, which unwinds to the command that
// started the work; no NaN or infinity ever reaches a stored value or a text.
#pragma once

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

// a ÷ b: "Floating point division by zero" for b = 0, "Invalid floating
// point operation" for 0 ÷ 0, "Floating point overflow" past the range.
Extended Div(Extended a, Extended b);
// Natural logarithm; x ≤ 0 is an invalid operation.
Extended Ln(Extended x);
// e^x; a result past the extended range overflows, a tiny one is 0.
Extended Exp(Extended x);
// Square root; x < 0 is an invalid operation.
Extended Sqrt(Extended x);
// Throws Overflow when a product or sum left the extended range.
Extended Finite(Extended x);

// Rounds to a double as a store does; beyond the double range it overflows.
double StoreDouble(Extended x);

}  // namespace vorande
