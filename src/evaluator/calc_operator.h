#ifndef TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
#define TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_

#include "evaluator/evaluation.h"
#include "evaluator/power_rule.h"
#include "evaluator/step_trace.h"
#include "numbers/real.h"

namespace tarnwhistle {

// `left` `code` `right` for the two-operand operators. A zero divisor gives
// the failure value and sets `failed`; so does an unknown code, which
// leaves `left`.
[[gnu::always_inline]] inline Real ApplyOperator(int16_t code, Real left, Real right,
                                                 bool& failed) {
  switch (code) {
    case kSubtract: return left - right;
    case kAdd: return left + right;
    case kMultiply: return left * right;
    case kDivide:
      if (right == Real()) {
        failed = true;
        return kFailureValue;
      }
      return left / right;
    case kPower: return PowerRule(left, right);
  }
  failed = true;
  return left;
}

// Applies the current item, an OpItem, to the operand stack: the negation
// replaces the top, every other operator the top two by one result. A zero
// divisor stores the failure value and sets `step_failed`; so does a stack
// too shallow for the operator (nothing is touched then) or an unknown code.
// Forced inline: it is the innermost step of every evaluation, and a call
// per operator cost a third of the time; inlined, the evaluation's scalars
// and its top stay in registers.
[[gnu::always_inline]] inline void CalcOperator(Evaluation& evaluation, bool& step_failed) {
  const int16_t code = evaluation.CurrentItem().Code;
  if (evaluation.SingleStepping) [[unlikely]] {
    TraceOperatorStart(evaluation.Trace, code, evaluation.Operand(evaluation.Depth - 1),
                       evaluation.Operand(evaluation.Depth));
  }
  step_failed = false;
  const int operands = code == kNegate ? 1 : 2;
  if (evaluation.Depth < operands) [[unlikely]] {
    step_failed = true;
    if (evaluation.SingleStepping) TraceOperatorEnd(evaluation.Trace, kFailureValue);
    return;
  }
  const Real result = operands == 1
                          ? -evaluation.TopValue
                          : ApplyOperator(code, evaluation.Below(), evaluation.TopValue,
                                          step_failed);
  if (evaluation.SingleStepping) [[unlikely]] {
    TraceOperatorEnd(evaluation.Trace, step_failed ? kFailureValue : result);
  }
  if (operands == 1) {
    evaluation.TopValue = result;
  } else {
    evaluation.ReplaceTopTwo(result);
  }
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_OPERATOR_H_
