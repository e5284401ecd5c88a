#ifndef TARNWHISTLE_SOLVER_COMMON_GOLDEN_SECTION_H_
#define TARNWHISTLE_SOLVER_COMMON_GOLDEN_SECTION_H_

namespace tarnwhistle {

// The golden section, (3 - sqrt 5) / 2 to the nearest double: the part of
// the wider side at which a golden-section search probes next.
inline constexpr double kGoldenSection = 0.38196601125010515;

// The next probe of a golden-section search for the least value of a
// function bracketed by a < m < b: the golden section into the wider side,
// from m. The caller rounds it to its own numbers and says when to stop.
constexpr double GoldenProbe(double a, double m, double b) {
  return b - m > m - a ? m + kGoldenSection * (b - m) : m - kGoldenSection * (m - a);
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_GOLDEN_SECTION_H_
