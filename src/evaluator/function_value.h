#ifndef TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_
#define TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_

#include <cstdint>

#include "numbers/real.h"

namespace tarnwhistle {

// The value of function `number` (1 to 16) at `x`, or, outside the
// function's guarded domain, what is stored instead (the failure value, or
// for SQR the root of |x|) with `failed` set. An unknown number fails too.
struct FunctionValue {
  Real value;
  bool failed = false;
};
FunctionValue ComputeFunction(int16_t number, Real x);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_FUNCTION_VALUE_H_
