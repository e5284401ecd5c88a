#ifndef TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_
#define TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_

#include "evaluator/evaluation.h"
#include "evaluator/function_value.h"

namespace tarnwhistle {

// Applies the current item, a FuncItem, to the top slot; the depth stays.
// `step_failed` is set when the argument lies outside the function's guarded
// domain (what ComputeFunction gives is stored), when the stack is empty or
// the function number is unknown (the stack is left alone then).
inline void CalcFunction(Evaluation& evaluation, bool& step_failed) {
  step_failed = false;
  const int16_t number = evaluation.CurrentItem().Code;
  if (evaluation.Depth < 1 || number < kAbs || number > kLog) {
    step_failed = true;
    return;
  }
  const FunctionValue result = ComputeFunction(number, evaluation.Top());
  evaluation.Top() = result.value;
  step_failed = result.failed;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_
