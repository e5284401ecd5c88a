#ifndef TARNWHISTLE_MAIN_NUMBER_FORMAT_H_
#define TARNWHISTLE_MAIN_NUMBER_FORMAT_H_

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/real_text.h"
#include "numbers/significant_text.h"
#include "solver/common/solution_list.h"

namespace tarnwhistle {

// How the dialogue, the solution list and the report write every number:
// five decimals, right-aligned in 15 characters.
inline std::string NumberText(Real value) { return FixedText(value, 15, 5); }

// How the thorough search's list and report write them: 10 significant
// digits, right-aligned in 16 characters.
inline std::string PreciseNumberText(Real value) { return RightAligned(SignificantText(value), 16); }

// How far a root may lie from its solution, wherever it is shown: two
// significant digits, rounded up so that it is never less than found
// ("3.7E-03").
inline std::string UncertaintyText(Real uncertainty) {
  const double u = uncertainty.ToDouble();
  char text[32];
  std::snprintf(text, sizeof text, "%.1E", u);
  if (std::strtod(text, nullptr) < u) {
    const int exponent = std::atoi(std::strchr(text, 'E') + 1);
    const double up = std::strtod(text, nullptr) + std::pow(10.0, exponent - 1);
    std::snprintf(text, sizeof text, "%.1E", up);
  }
  return text;
}

// The sign between a solution and its uncertainty: the plus-minus sign
// where the output is UTF-8, else "+/-". The one place that decides it.
inline std::string_view PlusMinus(bool utf8) { return utf8 ? "\xC2\xB1" : "+/-"; }

// " ± 3.7E-03" after a solution with an uncertainty; nothing after one
// found to the precision of the Reals.
inline std::string UncertaintySuffix(Real uncertainty, bool utf8) {
  if (uncertainty == Real()) return "";
  return " " + std::string(PlusMinus(utf8)) + " " + UncertaintyText(uncertainty);
}

// After a thorough search's near root, in the list, the report and -e's
// lines: one the arithmetic cannot tell from a near miss.
inline std::string_view RootKindSuffix(RootKind kind) {
  return kind == RootKind::kNearRoot ? "  (near root)" : "";
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_NUMBER_FORMAT_H_
