#ifndef TARNWHISTLE_SOLVER_REAL_SIGN_H_
#define TARNWHISTLE_SOLVER_REAL_SIGN_H_

#include "numbers/real.h"

namespace tarnwhistle {

// -1, 0 or +1. Signs are compared as values, so 0 is a sign of its own.
inline int RealSign(Real v) { return (v > Real()) - (v < Real()); }

// Every test of the search for "near zero": a magnitude below 1E-6.
inline constexpr Real kNearZero = Real::Nearest(1e-6);

inline bool NearZero(Real v) { return Abs(v) < kNearZero; }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_REAL_SIGN_H_
