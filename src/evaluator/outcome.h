#ifndef TARNWHISTLE_EVALUATOR_OUTCOME_H_
#define TARNWHISTLE_EVALUATOR_OUTCOME_H_

#include "numbers/real.h"

namespace tarnwhistle {

// What a guarded step stores in place of a result it cannot compute.
inline constexpr Real kFailureValue = Real::Nearest(9.9e25);

// The one form of "a value or a failure" in the evaluator and the solver,
// returned by value: two words, no allocation. A failed outcome still
// carries what was stored (the failure value, or for SQR the root of |x|),
// because the item loop's slot and a /n trace line show it.
struct Outcome {
  Real value;
  bool failed = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_OUTCOME_H_
