/*
 * Closes a bracket around a change of sign with interpolated points, and halves it where such a
 * point falls badly or progress is slow. The values left at the two ends then decide whether the
 * change was a root.
 */
#include "solver/thorough/bracket_root.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "solver/thorough/real_split.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {
namespace {

bool Between(double s, double a, double b) { return s > std::min(a, b) && s < std::max(a, b); }

}  // namespace

Finding SolveBracket(ThoroughFunction& function, Point low, Point high) {
  const double initial = std::max(std::fabs(low.y), std::fabs(high.y));
  // b is the best end so far, a the other end of the bracket, c the previous b.
  Point a = low;
  Point b = high;
  if (std::fabs(a.y) < std::fabs(b.y)) std::swap(a, b);
  // Equal a and c make the first step a secant.
  Point c = a;
  double d = c.x;
  bool halved = true;
  for (int step = 0; step < thorough::kStepLimit; ++step) {
    const double lower = std::min(a.x, b.x);
    const double upper = std::max(a.x, b.x);
    if (Adjacent(lower, upper)) break;
    double s;
    if (a.y != c.y && b.y != c.y) {  // inverse quadratic interpolation
      s = a.x * b.y * c.y / ((a.y - b.y) * (a.y - c.y)) +
          b.x * a.y * c.y / ((b.y - a.y) * (b.y - c.y)) +
          c.x * a.y * b.y / ((c.y - a.y) * (c.y - b.y));
    } else {  // secant
      s = b.x - b.y * (b.x - a.x) / (b.y - a.y);
    }
    const bool slow = halved ? std::fabs(s - b.x) >= std::fabs(b.x - c.x) / 2
                             : std::fabs(s - b.x) >= std::fabs(c.x - d) / 2;
    // The point must lie between b and a quarter of the way from a: for a = 0 and b = 8, between 2
    // and 8.
    halved = !std::isfinite(s) || !Between(s, (3 * a.x + b.x) / 4, b.x) || slow;
    s = ToReal(halved ? Split(lower, upper) : s);
    // Rounding to a Real can land on an end; the split cannot, as the ends are not adjacent here.
    if (s <= lower || s >= upper) {
      halved = true;
      s = ToReal(Split(lower, upper));
    }
    const Point p = function.At(s);
    if (!p.defined) return {};
    if (p.y == 0) return {FindingKind::kZero, p.x, p};
    d = c.x;
    c = b;
    // The new point replaces the end of its own sign, so a and b keep opposite signs.
    if ((a.y < 0) != (p.y < 0)) {
      b = p;
    } else {
      a = p;
    }
    if (std::fabs(a.y) < std::fabs(b.y)) std::swap(a, b);
  }
  if (std::max(std::fabs(a.y), std::fabs(b.y)) > thorough::kBracketShrink * initial) return {};
  return {FindingKind::kRoot, b.x, b};
}

}  // namespace tarnwhistle
