#ifndef TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_
#define TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_

#include "evaluator/evaluation.h"

namespace tarnwhistle {

// Applies the current item, a FuncItem, to the top slot; the depth stays.
// `step_failed` is set when the argument lies outside the function's guarded
// domain (the failure value, or for SQR the root of |x|, is stored), when
// the stack is empty or the function number is unknown (the stack is left
// alone then).
void CalcFunction(Evaluation& evaluation, bool& step_failed);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_CALC_FUNCTION_H_
