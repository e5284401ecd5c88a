#include "evaluator/power_rule.h"

#include <cassert>

namespace tarnwhistle {

Real PowerRule(Real base, Real exponent) {
  bool negative = false;
  if (base < Real()) {
    negative = TruncToInt32(exponent) % 2 != 0;
    base = -base;
  }
  if (base == Real()) return Real();
  const Real log = Ln(base);
  // The double product of two Reals neither overflows nor mistakes its
  // side of a bound this far from the Reals' range ends.
  if (exponent.ToDouble() * log.ToDouble() < kVanishingProduct) {
    assert(Exp(Real::FromExact(kVanishingProduct)) == Real());
    return Real();
  }
  const Real magnitude = Exp(exponent * log);
  return negative ? -magnitude : magnitude;
}

}  // namespace tarnwhistle
