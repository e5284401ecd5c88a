#ifndef TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
#define TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_

#include "evaluator/evaluation.h"
#include "evaluator/operator_value.h"
#include "evaluator/step_trace.h"
#include "numbers/real.h"

namespace tarnwhistle {

// Applies the current item, an operator item, to the operand stack and, with
// "/n", writes its single-step line: the negation replaces the top, every
// other operator the top two by one result. Returns whether the step
// failed: a zero divisor (the failure value is stored), a stack too shallow
// for the operator (nothing is touched then) or an unknown code.
[[nodiscard]] inline bool CalcOperator(Evaluation& evaluation) {
  const int16_t code = evaluation.CurrentItem().code;
  const int depth = evaluation.depth;
  const bool stepping = evaluation.trace.SingleStepping();
  if (stepping) {
    TraceOperatorStart(evaluation.trace, code, evaluation.Operand(depth - 1),
                       evaluation.Operand(depth));
  }
  const int operands = OperatorArity(code);
  if (depth < operands) {
    if (stepping) TraceOperatorEnd(evaluation.trace, kFailureValue);
    return true;
  }
  const Real top = evaluation.Top();
  const Outcome result = operands == 1
                             ? Outcome{Negate(top)}
                             : ApplyOperator(code, evaluation.stack.slots[depth - 1], top);
  if (stepping) TraceOperatorEnd(evaluation.trace, result.failed ? kFailureValue : result.value);
  if (operands == 1) {
    evaluation.Top() = result.value;
  } else {
    evaluation.ReplaceTopTwo(result.value);
  }
  return result.failed;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
