#ifndef TARNWHISTLE_TESTS_EVALUATOR_EXACT_OUTCOME_H_
#define TARNWHISTLE_TESTS_EVALUATOR_EXACT_OUTCOME_H_

#include <bit>
#include <cstdint>
#include <ios>
#include <ostream>

#include "evaluator/outcome.h"
#include "numbers/real.h"
#include "numbers/run_error.h"

namespace tarnwhistle {

// What one evaluation gave, to compare two ways of evaluating exactly: the
// result's bits, the failure flag and the run-time error (0 for none).
struct ExactOutcome {
  uint64_t bits = 0;
  bool failed = false;
  int error = 0;

  bool operator==(const ExactOutcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ExactOutcome& o) {
  return out << std::hexfloat << std::bit_cast<double>(o.bits) << std::defaultfloat
             << (o.failed ? " failed" : "") << " error " << o.error;
}

// Runs `evaluate()`, which returns an Outcome, catching a run-time error.
template <class Evaluate>
ExactOutcome OutcomeOf(Evaluate evaluate) {
  try {
    const Outcome outcome = evaluate();
    return {std::bit_cast<uint64_t>(outcome.value.ToDouble()), outcome.failed, 0};
  } catch (const RunError& error) {
    return {0, false, error.number};
  }
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_EVALUATOR_EXACT_OUTCOME_H_
