#ifndef TARNWHISTLE_TESTS_REFERENCE_REFERENCE_ROOTS_H_
#define TARNWHISTLE_TESTS_REFERENCE_REFERENCE_ROOTS_H_

#include <optional>
#include <utility>
#include <vector>

#include "reference/reference_equation.h"

namespace tarnwhistle::reference {

// A true root of a reference equation: it lies in [low, high], a
// bracket at most kRootWidth wide relative to the root (or two
// neighbouring doubles), or exactly at low == high when `exact`.
struct RootBracket {
  double low = 0;
  double high = 0;
  bool exact = false;  // the equation is exactly 0 at low == high

  double Middle() const { return low + (high - low) / 2; }
};

inline constexpr double kRootWidth = 1e-15;

// The root of `equation` in [low, high], whose ends' signs differ (or one
// is 0), refined by bisection on the reference signs; nothing when a sign
// on the way cannot be decided, a point has no value, or the last bracket
// holds a step, a pole or a domain edge (a jump, not a root).
std::optional<RootBracket> RefineRoot(const ReferenceEquation& equation, double low, double high);

// Whether [low, high] holds no root of `equation`: every piece of at most
// `pieces` bisections has an enclosure without 0, or no value at all.
// False when that cannot be shown (a root, or too few pieces).
bool ProvenRootFree(const ReferenceEquation& equation, double low, double high, int pieces);

// What the reference finds of an equation over [low, high] with no
// family's knowledge, by bisection of ball enclosures: every stretch is
// free (its enclosure excludes 0 or it has no value), or holds a listed
// root, or a jump (a change of sign across a step, a pole or an edge), or
// is undecided (a touching or multiple root, a near miss, a flat stretch:
// the balls cannot tell), or was not reached within the budget.
struct FoundRoots {
  std::vector<RootBracket> roots;  // increasing
  std::vector<std::pair<double, double>> jumps;
  std::vector<std::pair<double, double>> undecided;  // merged where they touch
  bool complete = true;  // false when the budget ran out (the rest is undecided)
};

FoundRoots FindRoots(const ReferenceEquation& equation, double low, double high,
                     int pieces = 100000);

}  // namespace tarnwhistle::reference

#endif  // TARNWHISTLE_TESTS_REFERENCE_REFERENCE_ROOTS_H_
