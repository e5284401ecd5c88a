#ifndef TARNWHISTLE_EVALUATOR_NEAR_ZERO_H_
#define TARNWHISTLE_EVALUATOR_NEAR_ZERO_H_

#include "numbers/real.h"

namespace tarnwhistle {

// "Near zero" wherever the evaluator or the search asks: a magnitude below
// 1E-6. The unknown is evaluated as 0 there, and the search takes such a
// value of the equation for a root.
inline constexpr Real kNearZero = Real::Nearest(1e-6);

inline bool NearZero(Real v) { return Abs(v) < kNearZero; }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_NEAR_ZERO_H_
