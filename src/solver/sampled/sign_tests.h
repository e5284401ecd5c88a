#ifndef TARNWHISTLE_SOLVER_SAMPLED_SIGN_TESTS_H_
#define TARNWHISTLE_SOLVER_SAMPLED_SIGN_TESTS_H_

#include "evaluator/near_zero.h"
#include "numbers/real.h"

namespace tarnwhistle {

// -1, 0 or +1. Signs are compared as values, so 0 is a sign of its own.
inline int RealSign(Real v) { return (v > Real()) - (v < Real()); }

// Whether the values at two ends have opposite signs, neither of them 0.
inline bool OppositeSigns(Real a, Real b) { return RealSign(a) * RealSign(b) < 0; }


// Whether a value where a method ends counts as zero beside the values at
// its record's ends: near zero, or a millionth of the smaller of them. A
// curve through zero falls that far; a jump (INT, SGN) keeps the height of
// one of its sides, and a pole rises. Where an end is near zero itself (a
// turn within the zero test that BinSearch splits at), the zero test alone
// decides.
inline bool ZeroBeside(Real v, Real low_y, Real high_y) {
  const Real ends = Abs(low_y) < Abs(high_y) ? Abs(low_y) : Abs(high_y);
  return NearZero(v) || Abs(v) < ends * kNearZero;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_SIGN_TESTS_H_
