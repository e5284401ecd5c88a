#ifndef TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
#define TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_

#include "evaluator/evaluation.h"
#include "evaluator/power_rule.h"
#include "evaluator/step_trace.h"
#include "numbers/real.h"

namespace tarnwhistle {

// Applies the current item, an OpItem, to the operand stack: the negation
// replaces the top, every other operator the top two by one result. A zero
// divisor stores the failure value and sets `step_failed`; so does a stack
// too shallow for the operator (nothing is touched then) or an unknown code.
// Inline because it is the innermost step of every evaluation.
inline void CalcOperator(Evaluation& evaluation, bool& step_failed) {
  if (evaluation.SingleStepping) [[unlikely]] TraceOperatorStart(evaluation);
  step_failed = false;
  const int16_t code = evaluation.CurrentItem().Code;
  const int operands = code == kNegate ? 1 : 2;
  if (evaluation.Depth < operands) [[unlikely]] {
    step_failed = true;
    if (evaluation.SingleStepping) TraceOperatorEnd(evaluation, kFailureValue);
    return;
  }
  const Real right = evaluation.Top();
  Real& result = evaluation.Slot(evaluation.Depth - operands + 1);
  switch (code) {
    case kSubtract: result = result - right; break;
    case kAdd: result = result + right; break;
    case kMultiply: result = result * right; break;
    case kDivide:
      if (right == Real()) {
        result = kFailureValue;
        step_failed = true;
      } else {
        result = result / right;
      }
      break;
    case kNegate: result = -right; break;
    case kPower: result = PowerRule(result, right); break;
    default: step_failed = true; break;
  }
  if (evaluation.SingleStepping) [[unlikely]] {
    TraceOperatorEnd(evaluation, step_failed ? kFailureValue : result);
  }
  if (operands == 2) --evaluation.Depth;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
