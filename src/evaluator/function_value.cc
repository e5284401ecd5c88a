#include "evaluator/function_value.h"

namespace tarnwhistle {
namespace {

// Below this magnitude a sine or cosine is too near its zero to divide by.
constexpr Real kTrigGuard = Real::Nearest(1e-4);
// Half-width of the window near +1 where the arc functions take their
// end values instead of dividing by a root near 0.
constexpr Real kArcWindow = Real::Nearest(1e-6);

Outcome Failure() { return {kFailureValue, true}; }

}  // namespace

// Divides by the sine or cosine `divisor` unless it is too near 0.
Outcome TrigQuotient(Real dividend, Real divisor) {
  if (Abs(divisor) < kTrigGuard) return Failure();
  return {dividend / divisor};
}

Outcome Logarithm(Real x, bool common) {
  if (x <= Real()) return Failure();
  if (!common) return {Ln(x)};
  static const Real ln_ten = Ln(Real::FromInt(10));
  return {Ln(x) / ln_ten};
}

// Arc sine (or arc cosine when `cosine`) through the arc tangent, the way
// the rest of the system expects its values, with the domain made a guarded
// failure and the end point -1 given its value rather than dividing by 0.
Outcome ArcSineOrCosine(Real x, bool cosine) {
  const Real one = Real::FromInt(1);
  const Real half_pi = kPi / Real::FromInt(2);
  const Real a = ArcTan(x);
  const Real t = Sin(a) / Cos(a);
  if (Abs(one - t) < kArcWindow) return {cosine ? Real() : half_pi};
  if (x < -one || x > one) return Failure();
  // Near -1 the rounded t can reach or pass -1 while x lies inside.
  const Real rest = one - t * t;
  if (x == -one || rest <= Real()) return {cosine ? kPi : -half_pi};
  const Real r = ArcTan(t / Sqrt(rest));
  return {cosine ? half_pi - r : r};
}

}  // namespace tarnwhistle
