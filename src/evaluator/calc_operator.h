#ifndef TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
#define TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_

#include "evaluator/evaluation.h"
#include "evaluator/operator_value.h"
#include "evaluator/step_trace.h"
#include "numbers/real.h"

namespace tarnwhistle {

// Applies the current item, an OpItem, to the operand stack and, with
// "/n", writes its single-step line: the negation replaces the top, every
// other operator the top two by one result. A zero divisor stores the
// failure value and sets `step_failed`; so does a stack too shallow for the
// operator (nothing is touched then) or an unknown code.
inline void CalcOperator(Evaluation& evaluation, bool& step_failed) {
  const int16_t code = evaluation.CurrentItem().Code;
  const int depth = evaluation.Depth;
  const bool stepping = evaluation.Trace.SingleStepping();
  if (stepping) {
    TraceOperatorStart(evaluation.Trace, code, evaluation.Operand(depth - 1),
                       evaluation.Operand(depth));
  }
  step_failed = false;
  const int operands = code == kNegate ? 1 : 2;
  if (depth < operands) {
    step_failed = true;
    if (stepping) TraceOperatorEnd(evaluation.Trace, kFailureValue);
    return;
  }
  const Real top = evaluation.Top();
  const Real result = operands == 1 ? Negate(top)
                                    : ApplyOperator(code, evaluation.Stack.Slots[depth - 1], top,
                                                    step_failed);
  if (stepping) TraceOperatorEnd(evaluation.Trace, step_failed ? kFailureValue : result);
  if (operands == 1) {
    evaluation.Top() = result;
  } else {
    evaluation.ReplaceTopTwo(result);
  }
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
