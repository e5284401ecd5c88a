#ifndef TARNWHISTLE_TESTS_REFERENCE_REFERENCE_ROOTS_H_
#define TARNWHISTLE_TESTS_REFERENCE_REFERENCE_ROOTS_H_

#include <optional>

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

}  // namespace tarnwhistle::reference

#endif  // TARNWHISTLE_TESTS_REFERENCE_REFERENCE_ROOTS_H_
