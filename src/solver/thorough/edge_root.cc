/*
 * Halves towards the edge of the domain, replacing the end that the new point resembles, with a
 * value or without, until no Real is left between.
 */
#include "solver/thorough/edge_root.h"

#include <cmath>
#include <optional>

#include "solver/thorough/real_split.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {
Finding SearchEdge(ThoroughFunction& function, Point inside, Point outside) {
  // Kept because `inside` moves: its sign detects a crossing, and its size is the measure for the
  // final value.
  const Point start = inside;
  while (const std::optional<double> middle = Halfway(inside.x, outside.x)) {
    const Point p = function.At(*middle);
    if (!p.defined) {
      outside = p;
      continue;
    }
    if (p.y == 0) return {FindingKind::kZero, p.x, p};
    if ((p.y < 0) != (start.y < 0)) return {FindingKind::kCrossing, 0, p};
    inside = p;
  }
  if (std::fabs(inside.y) > thorough::kEdgeShrink * std::fabs(start.y)) return {};
  return {FindingKind::kRoot, inside.x, inside};
}

}  // namespace tarnwhistle
