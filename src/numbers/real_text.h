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
// The same without the blank that stands for a plus sign, as the one-shot
// mode writes it, so that a number is a word of its own: "1.4142135624E+00".
std::string PlainScientificText(Real value);

// `value` with 10 significant digits, rounded to nearest on its exact value:
// the fixed form ("0.001234567890", "-2.875277062") from 1E-4 up to below
// 1E9, else the scientific form ("1.234567890E+30"). The widest is 16
// characters.
std::string SignificantText(Real value);

// How far a root may lie from its solution, wherever it is shown: two
// significant digits, rounded up so that it is never less than found
// ("3.7E-03").
std::string UncertaintyText(Real uncertainty);

// How a list or a report writes its numbers.
struct NumberStyle {
  // The thorough search's: 10 significant digits, each solution with its
  // uncertainty where it has one.
  bool precise = false;
  bool utf8 = false;  // the output takes UTF-8: the plus-minus sign
};

// A number as the dialogue, the solution list and the report write it:
// five decimals, right-aligned in 15 characters; in the precise style its
// significant form, right-aligned in 16.
std::string NumberText(Real value, NumberStyle style = {});

// A solution in a list or a report: its NumberText, then " ± 3.7E-03"
// when it has an uncertainty (0 for one found to the precision of the
// Reals), with "+/-" where the output is not UTF-8.
std::string SolutionText(Real value, Real uncertainty, NumberStyle style);

// A solution as the one-shot mode writes it: PlainScientificText, so that
// the solution stays the line's first word, and " +/- 3.7E-03" after it
// where it has an uncertainty.
std::string ScientificSolutionText(Real value, Real uncertainty);

// Decimal integer, right-aligned in at least `width` characters.
std::string IntegerText(long value, int width = 0);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_REAL_TEXT_H_
