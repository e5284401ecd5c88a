#ifndef TARNWHISTLE_EVALUATOR_POINT_VALUE_H_
#define TARNWHISTLE_EVALUATOR_POINT_VALUE_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/outcome.h"
#include "interface/tracer.h"
#include "numbers/real.h"

namespace tarnwhistle {

class CompiledExpression;

// The equation's value at one value of the unknown, computed by the
// CalcOperator and CalcFunction steps: an arithmetic run-time error (an
// overflow, a bad operation) fails the point as a guarded failure does,
// with 9.9E25 as the result; other run-time errors pass through. A failed
// outcome is not a value of the equation. It is made in two ways, with the
// same outcome.

// By the item loop over `rpn`, with the unknown (entry `unknown` of
// `variables`) at the value stored there; a value within 1E-6 of 0 is
// replaced by 0 in the table first. With "/n" every operator step writes
// its line and waits for ENTER.
Outcome ValueByItemLoop(const RpnExpression& rpn, VariableTable& variables, int16_t unknown,
                        const Tracer& tracer);

// By the expression compiled for a search, at `x`: what a search makes
// when nothing is single-stepped.
Outcome ValueByCompiledForm(CompiledExpression& compiled, Real x);

// The two without the near-zero rule, for the thorough search, which sees
// the unknown as written: with the unknown's entry as it is, through the
// item loop (and its steps, with "/n"), or at `x` through the compiled form.
Outcome ValueByItemLoopAsWritten(const RpnExpression& rpn, const VariableTable& variables,
                                 const Tracer& tracer);
Outcome ValueByCompiledFormAsWritten(CompiledExpression& compiled, Real x);

// The item loop alone, from the first place, with the table as it is: slot
// 1 at the end, failed when a step failed. A run-time error passes through,
// so that a caller can tell which it was; it is the reference for a
// compiled expression. With "/n" every operator step writes its line, the
// failing one's included.
Outcome EvaluateItems(const RpnExpression& rpn, const VariableTable& variables,
                      const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_POINT_VALUE_H_
