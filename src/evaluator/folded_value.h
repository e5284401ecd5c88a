#ifndef TARNWHISTLE_EVALUATOR_FOLDED_VALUE_H_
#define TARNWHISTLE_EVALUATOR_FOLDED_VALUE_H_

#include <optional>

#include "evaluator/outcome.h"
#include "numbers/real.h"
#include "numbers/run_error.h"

namespace tarnwhistle {

// The value of a part of an expression that does not depend on the
// unknown, computed once before the evaluations by `compute` (which returns
// an Outcome), unless it fails or raises a run-time error: then the part is
// left to run where it is, and fails there.
template <class Compute>
std::optional<Real> FoldedValue(Compute compute) {
  try {
    const Outcome outcome = compute();
    if (!outcome.failed) return outcome.value;
  } catch (const RunError&) {
  }
  return std::nullopt;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_FOLDED_VALUE_H_
