#ifndef TARNWHISTLE_EVALUATOR_INTERVAL_FUNCTION_H_
#define TARNWHISTLE_EVALUATOR_INTERVAL_FUNCTION_H_

#include <cstdint>

#include "numbers/real_interval.h"

namespace tarnwhistle {

// The interval forms of ComputeFunction and PowerRule: bounds on every
// value that they give while the argument ranges over `x` (the base and the
// exponent over theirs), and whether they may fail there. A failure inside
// narrows nothing: the bounds still hold the values at the other points.
// Where the exact image is hard the bounds are wider, never narrower.
// An unknown function number fails everywhere.
RealInterval FunctionOver(int16_t number, RealInterval x);
RealInterval PowerRuleOver(RealInterval base, RealInterval exponent);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_INTERVAL_FUNCTION_H_
