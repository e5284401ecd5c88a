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

bool InArcWindow(Real t) { return Abs(Real::FromInt(1) - Abs(t)) < kArcWindow; }

Real ArcSineTangent(Real t) {
  assert(t * t < Real::FromInt(1));
  return t / Sqrt(Real::FromInt(1) - t * t);
}

Real ArcEndValue(bool cosine, bool at_minus_one) {
  if (cosine) return at_minus_one ? kPi : Real();
  return at_minus_one ? -kHalfPi : kHalfPi;
}

// Arc sine (or arc cosine when `cosine`) through the arc tangent, the way
// the rest of the system expects its values. Near either end the root in
// ArcSineTangent would divide by almost 0, so the window gives the end's
// value on both sides alike; beyond it the domain is a guarded failure.
Outcome ArcSineOrCosine(Real x, bool cosine) {
  const Real t = ArcTangentRoundTrip(x);
  if (InArcWindow(t)) return {ArcEndValue(cosine, t < Real())};
  if (Abs(t) > Real::FromInt(1)) return Failure();
  const Real r = ArcTan(ArcSineTangent(t));
  return {cosine ? kHalfPi - r : r};
}

}  // namespace tarnwhistle
