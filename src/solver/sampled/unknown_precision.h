#ifndef TARNWHISTLE_SOLVER_SAMPLED_UNKNOWN_PRECISION_H_
#define TARNWHISTLE_SOLVER_SAMPLED_UNKNOWN_PRECISION_H_

#include "evaluator/near_zero.h"
#include "numbers/real.h"
#include "solver/common/safe_arithmetic.h"

namespace tarnwhistle {

// A few steps of the Reals at `x` (four units of the Reals' precision,
// relative, are four steps at most, two at least): how finely the unknown
// can be told apart there.
inline Real RealSteps(Real x) { return Abs(x) * Real::Nearest(4 * kRealEpsilon); }

// Whether two values of the unknown are one within rounding: a few steps of
// the Reals apart, or both in the band where the unknown counts as 0.
inline bool SameUnknown(Real a, Real b) {
  if (NearZero(a) && NearZero(b)) return true;
  const Real steps = Abs(a) < Abs(b) ? RealSteps(b) : RealSteps(a);
  return !(Abs(HalfDifference(a, b)) > steps * kHalf);
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_UNKNOWN_PRECISION_H_
