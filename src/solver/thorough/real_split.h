#ifndef TARNWHISTLE_SOLVER_THOROUGH_REAL_SPLIT_H_
#define TARNWHISTLE_SOLVER_THOROUGH_REAL_SPLIT_H_

#include <algorithm>
#include <cmath>
#include <optional>

#include "numbers/real.h"

namespace tarnwhistle {

// The values of the unknown that the thorough search tries: Reals, none
// beyond the largest, and 0 below the smallest, as Real arithmetic gives.
inline double ToReal(double x) {
  if (std::fabs(x) < kSmallestReal.ToDouble()) return 0;
  const double largest = kLargestReal.ToDouble();
  return Real::Nearest(std::clamp(x, -largest, largest)).ToDouble();
}

// A point strictly between `low` < `high` that halves the interval, in
// value where its ends are of one scale and in magnitude where they are
// decades apart (an end at 0 stands for the smallest Real), so that a
// bracket over many decades closes in as fast as one over a single decade.
// Not yet rounded to a Real.
inline double Split(double low, double high) {
  constexpr double kDecades = 8;  // ends further apart than this split in magnitude
  const double smallest = kSmallestReal.ToDouble();
  if (low < 0 && high > 0) return 0;
  if (low == 0 && high > smallest) {
    return high > kDecades * smallest ? std::sqrt(smallest * high) : smallest;
  }
  if (high == 0 && low < -smallest) {
    return low < -kDecades * smallest ? -std::sqrt(-smallest * low) : -smallest;
  }
  if (low > 0 && high > kDecades * low) return std::sqrt(low * high);
  if (high < 0 && low < kDecades * high) return -std::sqrt(low * high);
  return low + (high - low) / 2;
}

// The value that the search tries between `a` and `b`, either way round,
// to halve them: nothing when they are neighbouring Reals, so that a loop
// that halves down to neighbours ends there.
inline std::optional<double> Halfway(double a, double b) {
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  const double middle = ToReal(Split(low, high));
  if (middle == low || middle == high) return std::nullopt;
  return middle;
}

// True when no value that the search tries lies strictly between `low` and
// `high`.
inline bool Adjacent(double low, double high) { return !Halfway(low, high); }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_REAL_SPLIT_H_
