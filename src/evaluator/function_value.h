#ifndef TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_
#define TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/outcome.h"
#include "numbers/real.h"

namespace tarnwhistle {

// Below this magnitude a sine or cosine is too near its zero to divide by.
inline constexpr Real kTrigGuard = Real::Nearest(1e-4);
// Half-width of the windows near -1 and +1 where the arc functions take
// their end values instead of dividing by a root near 0: |1 - |t|| below it.
inline constexpr Real kArcWindow = Real::Nearest(1e-6);
// pi / 2, exactly as Real's quotient gives it.
inline constexpr Real kHalfPi = Real::FromExact(kPi.ToDouble() / 2);

// The steps of the functions that are more than one operation.
Outcome TrigQuotient(Real dividend, Real divisor);  // guarded near a zero divisor
Outcome Logarithm(Real x, bool common);             // LOG when `common`, else LNE
Outcome ArcSineOrCosine(Real x, bool cosine);       // ACS when `cosine`, else ASN

// The parts of those steps that their interval forms share.
Real LnOfTen();  // the divisor of LOG
// The arc functions reach x through t = tan(atan x), as they expect it.
inline Real ArcTangentRoundTrip(Real x) {
  const SineAndCosine a = SinCos(ArcTan(x));
  return a.sine / a.cosine;
}
// Whether t lies in the window near -1 or near +1.
bool InArcWindow(Real t);
// The arc function's value in the window at -1 (`at_minus_one`) or at +1.
Real ArcEndValue(bool cosine, bool at_minus_one);
// t / sqrt(1 - t^2), the tangent of the arc sine of t, for t^2 < 1. It
// does not decrease as t grows: each rounding keeps the order.
Real ArcSineTangent(Real t);

// The functions, once, for every way of evaluating: the value of function
// `number` (1 to 16) at `x`, or, outside the function's guarded domain, what
// is stored instead (the failure value, or for SQR the root of |x|) as a
// failure. An unknown number fails too.
inline Outcome ComputeFunction(int16_t number, Real x) {
  switch (number) {
    case kAbs: return {Abs(x)};
    case kSqr: return {Sqrt(Abs(x)), x < Real()};
    case kLne: return Logarithm(x, false);
    case kExp: return {Exp(x)};
    case kSin: return {Sin(x)};
    case kCos: return {Cos(x)};
    case kTan: {
      const SineAndCosine t = SinCos(x);
      return TrigQuotient(t.sine, t.cosine);
    }
    case kAtn: return {ArcTan(x)};
    case kSgn: return {x == Real() ? Real() : Real::FromInt(x < Real() ? -1 : 1)};
    case kInt: return {IntPart(x)};
    case kSec: return TrigQuotient(Real::FromInt(1), Cos(x));
    case kCsc: return TrigQuotient(Real::FromInt(1), Sin(x));
    case kCot: {
      const SineAndCosine t = SinCos(x);
      return TrigQuotient(t.cosine, t.sine);
    }
    case kAcs: return ArcSineOrCosine(x, true);
    case kAsn: return ArcSineOrCosine(x, false);
    case kLog: return Logarithm(x, true);
  }
  return {kFailureValue, true};
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_
