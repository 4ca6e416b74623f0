// Result texts from picture formats: "0" a whole number, "0.0" to "0.000"
// that many decimals, "#,##0.0" and "#,##0.00" with the integer digits
// grouped in threes, and a quoted literal ("0'%" gives 40%).
#pragma once

#include <string>
#include <string_view>

#include "model/checked_math.h"

namespace vorande {

// The separators of shown numbers; input always reads ".".
struct Separators {
    std::string decimalPoint = ".";
    std::string thousands = ",";
};

// Writes the 18 significant decimal digits of a magnitude above 0, rounded to
// nearest with ties to even, into digits[0..17], and returns the decimal
// exponent of the first: the value is digits[0].digits[1..17] × 10^exponent.
int SignificantDigits(Extended magnitude, char* digits);

// The value is first taken to 18 significant digits, then rounded half away
// from zero to the picture's decimals; a value that rounds to zero has no sign.
// Nothing is taken from the heap for a text of up to 15 characters (every
// text of a typical lake), which the string holds in itself.
std::string FormatNumber(Extended value, std::string_view picture, const Separators& separators = {});

// The same text appended to out, which takes from the heap only when its
// capacity is too small: a reused buffer formats without allocating.
void AppendNumber(std::string& out, Extended value, std::string_view picture, const Separators& separators = {});
// The same text in place of out's: out = FormatNumber(...), in out's own storage.
void AssignNumber(std::string& out, Extended value, std::string_view picture, const Separators& separators = {});
// The same for a double, read without the x87 unit.
void AssignNumber(std::string& out, double value, std::string_view picture, const Separators& separators = {});

}  // namespace vorande
