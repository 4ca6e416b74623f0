// The strict number reader of the conversion chain and the alkalinity
// estimate: leading blanks, an optional sign, digits with at most one ".",
// an optional exponent, and nothing after. "5." and ".5" are numbers, a bare
// "." is not; an exponent may follow a trailing point ("5.e3").
#pragma once

#include <string_view>

#include "model/checked_math.h"

namespace vorande {

struct [[nodiscard]] ParsedNumber {
    Extended value = 0;     // 0 unless errorPosition is 0
    int errorPosition = 0;  // 0, or the 1-based position of the first bad character
};

// Reads the whole text in extended precision; a value past the extended
// range is not a number (error position one past the end).
ParsedNumber ParseNumber(std::string_view text);

// A number read for a 48-bit field of ModelRun: the text cut to 255
// characters, the value rounded to 48 bits. A value that does not fit the
// field is not a number, with the error position one past the end.
struct [[nodiscard]] FieldNumber {
    double value = 0;
    int errorPosition = 0;
};
FieldNumber ReadReal48Field(std::string_view text);

// A whole number as the chart and the report read an index box back:
// decimal digits with an optional sign, within the 32-bit integer range.
// Anything else throws ConversionError ("'x' is not a valid integer value").
int ReadWholeNumber(std::string_view text);

}  // namespace vorande
