#ifndef TARNWHISTLE_EVALUATOR_NEAR_ZERO_H_
#define TARNWHISTLE_EVALUATOR_NEAR_ZERO_H_

#include "numbers/real.h"

namespace tarnwhistle {

// "Near zero" wherever the evaluator or the search asks: a magnitude below
// 1E-6. The default search takes such a value of the equation for a root,
// and evaluates such a value of the unknown as 0.
inline constexpr Real kNearZero = Real::Nearest(1e-6);

// Two comparisons rather than the magnitude's one: the unknown's rule below
// runs before every evaluation of a search, and the magnitude costs a
// negation.
constexpr bool NearZero(Real v) { return -kNearZero < v && v < kNearZero; }

// The near-zero unknown rule: the value at which the unknown is evaluated,
// 0 for one within 1E-6 of 0.
constexpr Real EvaluatedUnknown(Real value) { return NearZero(value) ? Real() : value; }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_NEAR_ZERO_H_
