/*
 * Strips the sign of a negative base before taking its logarithm, and puts an odd power's sign
 * back last.
 */
#include "evaluator/power_rule.h"

namespace tarnwhistle {

Real PowerRule(Real base, Real exponent) {
  bool negative = false;
  if (base < Real()) {
    negative = TruncToInt32(exponent) % 2 != 0;
    base = -base;
  }
  if (base == Real()) return Real();
  const Real magnitude = Exp(exponent * Ln(base));
  return negative ? -magnitude : magnitude;
}

}  // namespace tarnwhistle
