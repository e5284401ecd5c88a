#ifndef TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_
#define TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_

#include "evaluator/evaluation.h"
#include "evaluator/function_value.h"

namespace tarnwhistle {

// Applies the current item, a function item, to the top slot; the depth stays.
// Returns whether the step failed: when the argument lies outside the
// function's guarded domain (what ComputeFunction gives is stored), when the
// stack is empty or the function number is unknown (the stack is left alone
// then).
[[nodiscard]] inline bool CalcFunction(Evaluation& evaluation) {
  const int16_t number = evaluation.CurrentItem().code;
  if (evaluation.depth < 1 || !IsFunctionNumber(number)) return true;
  const Outcome result = ComputeFunction(number, evaluation.Top());
  evaluation.Top() = result.value;
  return result.failed;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_
