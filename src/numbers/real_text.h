#ifndef TARNWHISTLE_NUMBERS_REAL_TEXT_H_
#define TARNWHISTLE_NUMBERS_REAL_TEXT_H_

#include <string>

#include "numbers/real.h"

namespace tarnwhistle {

// Fixed form (w, d): optional minus, integer part, point, d decimals,
// right-aligned in at least `width` characters. At most 11 significant
// digits come from the value; later digit places are written as 0. A final
// digit of 5 or more rounds the magnitude up; a negative value that rounds
// to zero keeps its minus sign.
std::string FixedText(Real value, int width, int decimals);

// Scientific form, 17 characters: " 1.4142135624E+00".
std::string ScientificText(Real value);

// `text` with blanks in front to fill `width` characters; a longer text is
// returned whole.
std::string RightAligned(std::string text, int width);

// Decimal integer, right-aligned in at least `width` characters.
std::string IntegerText(long value, int width = 0);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_REAL_TEXT_H_
