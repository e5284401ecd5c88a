#ifndef TARNWHISTLE_SOLVER_COMMON_SAFE_ARITHMETIC_H_
#define TARNWHISTLE_SOLVER_COMMON_SAFE_ARITHMETIC_H_

#include <cmath>
#include <optional>

#include "numbers/real.h"

namespace tarnwhistle {

// The search's own arithmetic on numbers that may lie anywhere in the range
// of Real: the ends of a range typed as wide as the numbers go, and values
// of the equation up to the largest Real (or the failure value). None of
// these raises an overflow. Where they give a number it is the one that the
// plain operation gives, but at the smallest magnitudes, where a half may
// become 0.

inline constexpr Real kHalf = Real::Nearest(0.5);

// (a - b) / 2. Halving is exact, so this is the difference rounded once and
// halved; taking the halves first keeps it in range.
inline Real HalfDifference(Real a, Real b) { return a * kHalf - b * kHalf; }

// (a + b) / 2, likewise. The ends of a bracket are near each other, so the
// sum of their halves is exact in double and lands on a tie half the time:
// NearSum settles that without a branch.
inline Real Midpoint(Real a, Real b) { return NearSum(a * kHalf, b * kHalf); }

// Whether a and b lie closer together than `distance`.
inline bool CloserThan(Real a, Real b, Real distance) {
  return Abs(HalfDifference(a, b)) < distance * kHalf;
}

// Below this magnitude a result computed in double (which holds every sum,
// product and quotient of two Reals) is a Real too: the margin covers the
// one rounding to 40 bits that the Real operation adds.
inline constexpr double kFitLimit = kLargestReal.ToDouble() * (1 - 0x1p-20);

// Whether an operation whose result in double is `estimate` gives a Real.
inline bool FitsReal(double estimate) { return std::abs(estimate) < kFitLimit; }

// n / d, or nothing when d is 0 or the quotient would pass the largest Real.
inline std::optional<Real> Quotient(Real n, Real d) {
  if (d == Real() || !FitsReal(n.ToDouble() / d.ToDouble())) return std::nullopt;
  return n / d;
}

// a - b, or nothing when it would pass the largest Real.
inline std::optional<Real> Difference(Real a, Real b) {
  if (!FitsReal(a.ToDouble() - b.ToDouble())) return std::nullopt;
  return a - b;
}

// The slope (y - previous_y) / run where the rise or the slope would pass
// the largest Real: the slope capped there, or the half slope doubled, which
// has the same rounding.
[[gnu::cold, gnu::noinline]] inline Real SteepSlope(Real y, Real previous_y, Real run) {
  const double rise = y.ToDouble() - previous_y.ToDouble();
  if (!(std::abs(rise) < std::abs(run.ToDouble()) * kFitLimit)) {
    return (rise < 0) == (run < Real()) ? kLargestReal : -kLargestReal;
  }
  const Real half = HalfDifference(y, previous_y) / run;
  return half + half;
}

// The slope (y - previous_y) / run, as steep as the numbers allow at most:
// beyond that it is the largest Real of its sign, which the search reads
// only for its sign. A run of 0 has no slope: 0. The test takes a
// multiplication rather than a second division: the samples' slopes are
// many.
[[gnu::always_inline]] inline Real CappedSlope(Real y, Real previous_y, Real run) {
  if (run == Real()) return Real();
  const double rise = y.ToDouble() - previous_y.ToDouble();
  if (FitsReal(rise) && std::abs(rise) < std::abs(run.ToDouble()) * kFitLimit) [[likely]] {
    return (y - previous_y) / run;
  }
  return SteepSlope(y, previous_y, run);
}

// Whether a slope was capped: too steep to step along.
inline bool IsCapped(Real slope) { return Abs(slope) == kLargestReal; }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_SAFE_ARITHMETIC_H_
