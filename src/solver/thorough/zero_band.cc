#include "solver/thorough/zero_band.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "solver/thorough/ordered_roots.h"
#include "solver/thorough/real_split.h"
#include "solver/thorough/rounding_noise.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {
namespace {

// Halves between the last known zero and the first known nonzero point
// until they are neighbours; returns the outermost zero and sets `beyond`.
double ZeroEdge(ThoroughFunction& function, double zero, Point& beyond) {
  while (const std::optional<double> middle = Halfway(zero, beyond.x)) {
    const Point p = function.At(*middle);
    if (p.defined && p.y == 0) {
      zero = *middle;
    } else {
      beyond = p;
    }
  }
  return zero;
}

// True when the equation leaves the band smoothly at its end `edge`, on
// the side of `beside`: its value there is 0 within rounding, or smaller
// than at the point `aside` further out, as a curve growing from 0 is, by a
// power of the distances from the edge. A gap on either is no jump.
bool LeavesSmoothly(ThoroughFunction& function, const Point& beside, double edge, double aside) {
  if (!beside.defined || ZeroWithinRounding(function, beside)) return true;
  const double side = beside.x < edge ? -1 : 1;
  const Point off = function.At(ToReal(beside.x + side * aside));
  if (!off.defined || off.x == beside.x) return true;
  const double nearer = std::fabs(beside.x - edge) / std::fabs(off.x - edge);
  return std::fabs(beside.y) <= std::pow(nearer, thorough::kShrinkPower) * std::fabs(off.y);
}

// True when the real function is 0 wherever it has a value from `low` to
// `high`: its bounds there are exactly 0, or it is 0 at `low` and its
// derivative's bounds are exactly 0 with no step, pole nor gap between, as
// for X-X, whose plain bounds cannot cancel. Zeros that the Reals compute
// (EXP(-150), a difference below the smallest Real) prove nothing.
bool ProvablyZero(ThoroughFunction& function, double low, double high) {
  const auto zero = [](const RealInterval& r) {
    return r.defined && r.low == Real() && r.high == Real();
  };
  if (zero(function.Over(low, high))) return true;
  if (!zero(function.SlopedOver(low, high).slope)) return false;
  const RealInterval at_low = function.Over(low, low);
  return zero(at_low) && !at_low.may_fail;
}

}  // namespace

ZeroBand FindZeroBand(ThoroughFunction& function, double low_zero, double high_zero, Point floor,
                      bool floor_bounds, Point ceiling, bool ceiling_bounds) {
  ZeroBand band;
  band.bounded_below = floor_bounds;
  band.bounded_above = ceiling_bounds;
  band.below = floor;
  band.above = ceiling;
  band.low = floor_bounds ? ZeroEdge(function, low_zero, band.below) : floor.x;
  band.high = ceiling_bounds ? ZeroEdge(function, high_zero, band.above) : ceiling.x;
  return band;
}

BandKind ClassifyBand(ThoroughFunction& function, const ZeroBand& band, double span,
                      double largest) {
  if (SameToRounding(band.low, band.high)) return BandKind::kRoot;
  // A band that looks like an interval of zeros holds only where the real
  // function provably is 0; otherwise the proof tells its root, near root,
  // free stretch or undecided one, as for any band it cannot pin.
  const auto holds = [&] {
    return ProvablyZero(function, band.low, band.high) ? BandKind::kHolds : BandKind::kFlatRoot;
  };
  const double width = band.high - band.low;
  if (width >= thorough::kSizeableBand * span) return holds();
  if (!band.bounded_below && !band.bounded_above) return holds();
  if (!band.bounded_below || !band.bounded_above) {
    if (width > thorough::kNarrowBand * span) return holds();
  }
  // Twice the band's width beyond it: far enough that a curve rising from
  // the band has grown, near enough to stay on its slope.
  const double aside = 2 * width;
  const auto jumps = [&](const Point& beside, double edge) {
    return std::fabs(beside.y) > thorough::kSmallJump * largest &&
           !LeavesSmoothly(function, beside, edge, aside);
  };
  if (band.bounded_below && jumps(band.below, band.low)) return holds();
  if (band.bounded_above && jumps(band.above, band.high)) return holds();
  return BandKind::kFlatRoot;
}

double BandLow(const ZeroBand& band) {
  return band.bounded_below && band.below.defined ? band.below.x : band.low;
}

double BandHigh(const ZeroBand& band) {
  return band.bounded_above && band.above.defined ? band.above.x : band.high;
}

}  // namespace tarnwhistle
