#ifndef TARNWHISTLE_NUMBERS_REAL_TEXT_H_
#define TARNWHISTLE_NUMBERS_REAL_TEXT_H_

#include <string>
#include <string_view>

#include "numbers/real.h"

namespace tarnwhistle {

// `text` with blanks in front to fill `width` characters; a longer text is
// returned whole.
std::string RightAligned(std::string text, int width);

// Fixed form (w, d): optional minus, integer part, point, d decimals,
// right-aligned in at least `width` characters. At most 11 significant
// digits come from the value; later digit places are written as 0. A final
// digit of 5 or more rounds the magnitude up; a negative value that rounds
// to zero keeps its minus sign.
std::string FixedText(Real value, int width, int decimals);

// Scientific form, 17 characters: " 1.4142135624E+00".
std::string ScientificText(Real value);

// `value` with 10 significant digits, rounded to nearest on its exact value:
// the fixed form ("0.001234567890", "-2.875277062") from 1E-4 up to below
// 1E9, else the scientific form ("1.234567890E+30"). The widest is 16
// characters.
std::string SignificantText(Real value);

// How the dialogue, the solution list and the report write every number:
// five decimals, right-aligned in 15 characters.
inline std::string NumberText(Real value) { return FixedText(value, 15, 5); }

// How the thorough search's list and report write them: 10 significant
// digits, right-aligned in 16 characters.
inline std::string PreciseNumberText(Real value) { return RightAligned(SignificantText(value), 16); }

// How far a root may lie from its solution, wherever it is shown: two
// significant digits, rounded up so that it is never less than found
// ("3.7E-03").
std::string UncertaintyText(Real uncertainty);

// The sign between a solution and its uncertainty: the plus-minus sign
// where the output is UTF-8, else "+/-". The one place that decides it.
inline std::string_view PlusMinus(bool utf8) { return utf8 ? "\xC2\xB1" : "+/-"; }

// " ± 3.7E-03" after a solution with an uncertainty; nothing after one
// found to the precision of the Reals.
inline std::string UncertaintySuffix(Real uncertainty, bool utf8) {
  if (uncertainty == Real()) return "";
  return " " + std::string(PlusMinus(utf8)) + " " + UncertaintyText(uncertainty);
}

// Decimal integer, right-aligned in at least `width` characters.
std::string IntegerText(long value, int width = 0);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_REAL_TEXT_H_
