/*
 * Bisects from a point with a value towards one without, until a zero, a sign change or the edge
 * itself turns up.
 */
#include "solver/edge_root.h"

#include <algorithm>
#include <cmath>

#include "solver/real_split.h"

namespace tarnwhistle {
namespace {

// Relative to the starting value: from 1, the last value may be at most about 9.3E-10.
constexpr double kWithinRounding = 0x1p-30;

}  // namespace

Finding SearchEdge(ThoroughFunction& function, Point inside, Point outside) {
  const Point start = inside;
  for (;;) {
    const double lower = std::min(inside.x, outside.x);
    const double upper = std::max(inside.x, outside.x);
    const double middle = ToReal(Split(lower, upper));
    // No Real is left between the ends.
    if (middle == lower || middle == upper) break;
    const Point p = function.At(middle);
    if (!p.defined) {
      outside = p;
      continue;
    }
    if (p.y == 0) return {FindingKind::kZero, p.x, p};
    if ((p.y < 0) != (start.y < 0)) return {FindingKind::kCrossing, 0, p};
    inside = p;
  }
  if (std::fabs(inside.y) > kWithinRounding * std::fabs(start.y)) return {};
  return {FindingKind::kRoot, inside.x, inside};
}

}  // namespace tarnwhistle
