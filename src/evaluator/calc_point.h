#ifndef TARNWHISTLE_EVALUATOR_CALC_POINT_H_
#define TARNWHISTLE_EVALUATOR_CALC_POINT_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/near_zero.h"
#include "evaluator/outcome.h"
#include "interface/tracer.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The value at which the unknown is evaluated: one within 1E-6 of 0 is 0.
// Two comparisons rather than NearZero's magnitude: this runs before every
// evaluation of a search, and the magnitude costs a negation.
inline Real EvaluatedUnknown(Real value) {
  return -kNearZero < value && value < kNearZero ? Real() : value;
}

class CompiledExpression;

// CalcPoint is the equation's value at one point, computed by the
// CalcOperator and CalcFunction steps.
//
// The value of `rpn` with the unknown (entry `unknown` of `variables`) at the
// value stored there; a value within 1E-6 of 0 is replaced by 0 in the table
// first. A failed outcome is not a value of the equation. An arithmetic
// run-time error (an overflow, a bad operation) fails the point as a guarded
// failure does, with 9.9E25 as the result; other run-time errors pass
// through. With "/n" every operator step writes its line and waits for
// ENTER.
Outcome CalcPoint(const RpnExpression& rpn, VariableTable& variables, int16_t unknown,
                  const Tracer& tracer);

// CalcPoint as a search makes it, at `x`, through the expression compiled
// for the search: the same outcome, an arithmetic error failing the point
// here too.
Outcome CalcPoint(CompiledExpression& compiled, Real x);

// CalcPoint without the near-zero rule, for the thorough search, which sees
// the unknown as written: with the unknown's entry as it is, through the
// item loop (and its steps, with "/n"), or at `x` through the compiled form.
Outcome CalcPointExactly(const RpnExpression& rpn, const VariableTable& variables,
                         const Tracer& tracer);
Outcome CalcPointExactly(CompiledExpression& compiled, Real x);

// The item loop alone, from the first place, with the table as it is: slot
// 1 at the end, failed when a step failed. A run-time error passes through,
// so that a caller can tell which it was; it is the reference for a
// compiled expression. With "/n" every operator step writes its line, the
// failing one's included.
Outcome EvaluateItems(const RpnExpression& rpn, const VariableTable& variables,
                      const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_POINT_H_
