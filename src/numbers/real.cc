/*
 * Results are computed in double by the math library and brought back to Reals; only the square
 * root settles rounding ties by an exact error.
 */
#include "numbers/real.h"

namespace tarnwhistle {

Real Sqrt(Real x) {
  if (x < Real()) RaiseRunError(kBadArithmeticOperation);
  const double a = x.value_;
  const double s = std::sqrt(a);
  // The fused a - s*s has the sign of the true root minus s, as s is never negative.
  return Real::Checked(Real::RoundSignificand(s, [=] { return Real::Sign(std::fma(-s, s, a)); }));
}

Real Ln(Real x) {
  if (x <= Real()) RaiseRunError(kBadArithmeticOperation);
  return Real::FromDouble(std::log(x.ToDouble()));
}

Real Exp(Real x) { return Real::FromDouble(std::exp(x.ToDouble())); }

Real Sin(Real x) { return Real::FromDouble(std::sin(x.ToDouble())); }

Real Cos(Real x) { return Real::FromDouble(std::cos(x.ToDouble())); }

// Written as the two calls, which the compiler joins into one call of the
// library's sincos where it has one.
SineAndCosine SinCos(Real x) {
  const double s = std::sin(x.ToDouble());
  const double c = std::cos(x.ToDouble());
  return {Real::FromDouble(s), Real::FromDouble(c)};
}

Real ArcTan(Real x) { return Real::FromDouble(std::atan(x.ToDouble())); }

// Truncation only clears low significand bits, so nothing needs rounding; -0.5 gives -0, which
// FromExact makes 0.
Real IntPart(Real x) { return Real::FromExact(std::trunc(x.ToDouble())); }

int32_t TruncToInt32(Real x) {
  const double t = std::trunc(x.ToDouble());
  // Testing after truncation lets 2147483647.5 pass as 2147483647; the cast below is undefined
  // outside this range.
  if (t < -2147483648.0 || t > 2147483647.0) RaiseRunError(kBadArithmeticOperation);
  return static_cast<int32_t>(t);
}

}  // namespace tarnwhistle
