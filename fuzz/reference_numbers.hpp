#pragma once

// Slow but plainly correct readings and writings of numbers, built on the C and C++
// libraries, that the fuzz targets hold the core's own against.

#include <optional>
#include <string>
#include <string_view>

#include "sostra/core.hpp"

namespace fuzz {

// The leading number of the text after removing blanks, tabs and line feeds, read with "."
// as decimal separator; 0 without one. A non-zero number too small for a double gives the
// smallest double of its sign, one too large an infinity of its sign.
double ReferenceLeadingValue(std::string_view text);

struct PlainNumber {
    double value;   // the nearest double, as strtod rounds it
    bool in_range;  // strtod reported neither overflow nor underflow
};

// The number, when the whole text is one in its plainest locale form, which any reading of
// the rules accepts: blanks around it, an optional sign, digits with thousands separators
// only between two digits, optionally the decimal separator followed by digits, optionally
// an exponent with digits. Nothing for any other text.
std::optional<PlainNumber> ReferencePlainNumber(std::string_view text,
                                                const sostra::Separatori& sep);

// The text of a finite figure by the pattern "##,##0.00", rounding halves away from zero on
// the exact value of the double. A figure that rounds to zero gets no "-" here.
std::string ReferenceFigure(double figure, const sostra::Separatori& sep);

// Whether the core's text of a figure is the reference one; whether a negative figure that
// rounds to zero keeps its "-" is the core's choice.
bool SameFigure(std::string_view core, std::string_view reference, const sostra::Separatori& sep);

}  // namespace fuzz
