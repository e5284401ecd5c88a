#include "evaluator/function_value.h"

#include <cassert>

namespace tarnwhistle {
namespace {

Outcome Failure() { return {kFailureValue, true}; }

}  // namespace

// Divides by the sine or cosine `divisor` unless it is too near 0.
Outcome TrigQuotient(Real dividend, Real divisor) {
  if (Abs(divisor) < kTrigGuard) return Failure();
  return {dividend / divisor};
}

Real LnOfTen() {
  static const Real ln_ten = Ln(Real::FromInt(10));
  return ln_ten;
}

Outcome Logarithm(Real x, bool common) {
  if (x <= Real()) return Failure();
  if (!common) return {Ln(x)};
  return {Ln(x) / LnOfTen()};
}

bool InArcWindow(Real t) { return Abs(Real::FromInt(1) - t) < kArcWindow; }

Real ArcSineTangent(Real t) {
  assert(t * t < Real::FromInt(1));
  return t / Sqrt(Real::FromInt(1) - t * t);
}

// Arc sine (or arc cosine when `cosine`) through the arc tangent, the way
// the rest of the system expects its values, with the domain made a guarded
// failure and the end point -1 given its value rather than dividing by 0.
Outcome ArcSineOrCosine(Real x, bool cosine) {
  const Real one = Real::FromInt(1);
  const Real t = ArcTangentRoundTrip(x);
  if (InArcWindow(t)) return {cosine ? Real() : kHalfPi};
  if (x < -one || x > one) return Failure();
  // Near -1 the rounded t can reach or pass -1 while x lies inside.
  if (x == -one || t * t >= one) return {cosine ? kPi : -kHalfPi};
  const Real r = ArcTan(ArcSineTangent(t));
  return {cosine ? kHalfPi - r : r};
}

}  // namespace tarnwhistle
