#ifndef TARNWHISTLE_TESTS_EVALUATOR_EXACT_OUTCOME_H_
#define TARNWHISTLE_TESTS_EVALUATOR_EXACT_OUTCOME_H_

#include <bit>
#include <cstdint>
#include <ios>
#include <ostream>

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

// Runs `evaluate(failed)`, which returns a Real, catching a run-time error.
template <class Evaluate>
ExactOutcome OutcomeOf(Evaluate evaluate) {
  ExactOutcome outcome;
  try {
    outcome.bits = std::bit_cast<uint64_t>(evaluate(outcome.failed).ToDouble());
  } catch (const RunError& error) {
    outcome = {0, false, error.number};
  }
  return outcome;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_EVALUATOR_EXACT_OUTCOME_H_
