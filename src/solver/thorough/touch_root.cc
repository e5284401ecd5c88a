#include "solver/thorough/touch_root.h"

#include <algorithm>
#include <cmath>

#include "solver/common/golden_section.h"
#include "solver/thorough/real_split.h"
#include "solver/thorough/rounding_noise.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {
namespace {

// The magnitude on the side of zero that the search started on; a gap is
// as far from zero as can be.
double Height(const Point& p, double sign) {
  return p.defined ? sign * p.y : HUGE_VAL;
}

}  // namespace

bool MayTouch(const Point& low, const Point& middle, const Point& high) {
  if (!low.defined || !middle.defined || !high.defined) return false;
  if ((low.y < 0) != (middle.y < 0) || (high.y < 0) != (middle.y < 0)) return false;
  const double m = std::fabs(middle.y);
  if (m == 0 || !(m <= std::fabs(low.y)) || !(m <= std::fabs(high.y))) return false;
  if (m == std::fabs(low.y) && m == std::fabs(high.y)) return false;  // flat, no dip
  const double change =
      std::max(std::fabs(low.y) - m, std::fabs(high.y) - m);
  return m <= thorough::kDipFactor * change;
}

Finding SearchTouch(ThoroughFunction& function, Point low, Point middle, Point high) {
  const double sign = middle.y < 0 ? -1 : 1;
  Point a = low;
  Point m = middle;
  Point b = high;
  for (int step = 0; step < thorough::kStepLimit; ++step) {
    // Try the wider side first; a side with no Real inside is done.
    const bool upper_wider = b.x - m.x > m.x - a.x;
    double u = ToReal(GoldenProbe(a.x, m.x, b.x));
    if (u <= a.x || u >= b.x || u == m.x) {
      u = upper_wider ? ToReal(Split(m.x, b.x)) : ToReal(Split(a.x, m.x));
      if (u <= a.x || u >= b.x || u == m.x) break;
    }
    const Point p = function.At(u);
    const double h = Height(p, sign);
    if (h < 0) return {FindingKind::kCrossing, 0, p};
    if (h == 0) return {FindingKind::kZero, p.x, p};
    if (h < Height(m, sign)) {
      (u > m.x ? a : b) = m;
      m = p;
    } else {
      (u > m.x ? b : a) = p;
    }
  }
  if (!ZeroWithinRounding(function, m)) return {};
  return {FindingKind::kRoot, m.x, m};
}

}  // namespace tarnwhistle
