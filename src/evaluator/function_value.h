#ifndef TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_
#define TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/outcome.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The steps of the functions that are more than one operation.
Outcome TrigQuotient(Real dividend, Real divisor);  // guarded near a zero divisor
Outcome Logarithm(Real x, bool common);             // LOG when `common`, else LNE
Outcome ArcSineOrCosine(Real x, bool cosine);       // ACS when `cosine`, else ASN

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
    case kTan: return TrigQuotient(Sin(x), Cos(x));
    case kAtn: return {ArcTan(x)};
    case kSgn: return {x == Real() ? Real() : Real::FromInt(x < Real() ? -1 : 1)};
    case kInt: return {IntPart(x)};
    case kSec: return TrigQuotient(Real::FromInt(1), Cos(x));
    case kCsc: return TrigQuotient(Real::FromInt(1), Sin(x));
    case kCot: return TrigQuotient(Cos(x), Sin(x));
    case kAcs: return ArcSineOrCosine(x, true);
    case kAsn: return ArcSineOrCosine(x, false);
    case kLog: return Logarithm(x, true);
  }
  return {kFailureValue, true};
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_
