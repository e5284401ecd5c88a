#ifndef TARNWHISTLE_NUMBERS_SIGNIFICANT_TEXT_H_
#define TARNWHISTLE_NUMBERS_SIGNIFICANT_TEXT_H_

#include <string>

#include "numbers/real.h"

namespace tarnwhistle {

// `value` with 10 significant digits, rounded to nearest on its exact value:
// the fixed form ("0.001234567890", "-2.875277062") from 1E-4 up to below
// 1E9, else the scientific form ("1.234567890E+30"). The widest is 16
// characters.
std::string SignificantText(Real value);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_SIGNIFICANT_TEXT_H_
