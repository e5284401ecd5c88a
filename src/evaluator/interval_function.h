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
// The power rule's bounds on the real function alone: a whole exponent
// from 1 to 64 (or its negation, of a base that holds no 0) raises the
// base by products, as exact as the base, where the Reals that PowerRule
// computes, through a logarithm rounded to 40 bits, stray by more.
RealInterval RealPowerRuleOver(RealInterval base, RealInterval exponent);

// Bounds on the derivative of function `number` (of the power rule) of the
// real argument whose values lie in `x` (in `base` and `exponent`) and
// whose derivative lies in `dx` (`d_base`, `d_exponent`), by the chain
// rule; `value` is the function's own bounds there. Not defined where the
// function may fail, jump or has no bounded derivative (SQR and LNE at 0,
// ACS and ASN, whose window jumps), nor where the bounds are unbounded.
RealInterval SlopeOfFunction(int16_t number, RealInterval x, RealInterval value, RealInterval dx);
RealInterval SlopeOfPower(RealInterval base, RealInterval exponent, RealInterval value,
                          RealInterval d_base, RealInterval d_exponent);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_INTERVAL_FUNCTION_H_
