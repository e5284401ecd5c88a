#ifndef TARNWHISTLE_SOLVER_SAMPLED_SETTLE_CANDIDATE_H_
#define TARNWHISTLE_SOLVER_SAMPLED_SETTLE_CANDIDATE_H_

#include <cstdint>

#include "evaluator/outcome.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The equation as a function of the unknown, as a search evaluates it.
class EquationAt {
 public:
  virtual Outcome At(Real x) = 0;

 protected:
  ~EquationAt() = default;
};

// Where a candidate settled: the root near it and the value there, or no
// root at all.
struct Settled {
  bool root = false;
  Real x;
  Real y;
  bool crossing = false;  // the root is a change of sign between neighbours
};

// Settles `candidate` to the root nearest it, looking at most `reach` away
// on either side; a `reach` of 0 (a range of one point) takes it as it is.
// - A change of sign within reach is refined, inside the bracket that holds
//   it, to neighbouring Reals: the one of smaller magnitude is the root,
//   provided it is no farther from zero than the candidate (a pole or a
//   jump grows there instead).
// - Without one, the least magnitude near the candidate is the root when it
//   is 0 within rounding, as at a touching or a flat root.
// - Otherwise the candidate's value is merely small: no root.
// A candidate at the end of a halving on the sign sits on the change of
// sign itself, so its own value bounds nothing: the crossing's values
// must then be rounding beside the values `reach` away.
enum class CandidateValue : uint8_t { kBounds, kBoundsNothing };

Settled SettleCandidate(EquationAt& equation, Real candidate, Real reach,
                        CandidateValue own = CandidateValue::kBounds);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_SETTLE_CANDIDATE_H_
