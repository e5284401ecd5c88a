#include "solver/touch_root.h"

#include <algorithm>
#include <cmath>

#include "solver/real_split.h"

namespace tarnwhistle {
namespace {

constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5) / 2
constexpr int kStepLimit = 400;
// A least value smaller than its neighbours' change by this factor can
// still dip to zero; one larger cannot, between samples this close.
constexpr double kDipFactor = 4;
// How far off the least point the judgement looks, relative to its
// magnitude (or to the width searched, near 0), and how much smaller the
// least value must be than the values there.
constexpr double kLookAside = 0x1p-8;
constexpr double kWithinRounding = 0x1p-20;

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
  return m <= kDipFactor * change;
}

Finding SearchTouch(ThoroughFunction& function, Point low, Point middle, Point high,
                    double range_low, double range_high) {
  const double sign = middle.y < 0 ? -1 : 1;
  const double width = high.x - low.x;
  Point a = low;
  Point m = middle;
  Point b = high;
  for (int step = 0; step < kStepLimit; ++step) {
    // Try the wider side first; a side with no Real inside is done.
    const bool upper_wider = b.x - m.x > m.x - a.x;
    double u = upper_wider ? m.x + kGolden * (b.x - m.x) : m.x - kGolden * (m.x - a.x);
    u = ToReal(u);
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
  if (!ZeroWithinRounding(function, m, width, range_low, range_high)) return {};
  return {FindingKind::kRoot, m.x, m};
}

bool ZeroWithinRounding(ThoroughFunction& function, const Point& p, double width, double low,
                        double high) {
  if (!p.defined) return false;
  if (p.y == 0) return true;
  const double aside = std::max(kLookAside * std::max(std::fabs(p.x), width),
                                2 * kSmallestReal.ToDouble());
  double nearest = HUGE_VAL;
  for (const double side : {-aside, aside}) {
    const double x = std::clamp(ToReal(p.x + side), low, high);
    if (x == p.x) continue;
    const Point q = function.At(x);
    if (q.defined) nearest = std::min(nearest, std::fabs(q.y));
  }
  return nearest != HUGE_VAL && std::fabs(p.y) <= kWithinRounding * nearest;
}

}  // namespace tarnwhistle
