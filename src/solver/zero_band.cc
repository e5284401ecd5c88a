#include "solver/zero_band.h"

#include <algorithm>
#include <cmath>

#include "solver/real_split.h"

namespace tarnwhistle {
namespace {

// A band this narrow beside the range is one root.
constexpr double kNarrowBand = 0x1p-12;
// Values below this beside a band are underflow: a flat root.
constexpr double kUnderflow = 1e-30;
// Beside a band that the equation reaches smoothly the values have shrunk
// from those a little way off at least as the eighth root of the distance:
// a jump's stay as they were however near it the search comes.
constexpr double kShrinkPower = 1.0 / 8;
// How far off, relative to the root's magnitude, at least twice as far as
// the band's edges and beyond the values evaluated as 0.
constexpr double kLookAside = 0x1p-8;

// Halves between the last known zero and the first known nonzero point
// until they are neighbours; returns the outermost zero and sets `beyond`.
double ZeroEdge(ThoroughFunction& function, double zero, Point& beyond) {
  for (;;) {
    const double lower = std::min(zero, beyond.x);
    const double upper = std::max(zero, beyond.x);
    const double middle = ToReal(Split(lower, upper));
    if (middle == lower || middle == upper) return zero;
    const Point p = function.At(middle);
    if (p.defined && p.y == 0) {
      zero = middle;
    } else {
      beyond = p;
    }
  }
}

bool SmallBeside(const Point& p) { return p.defined && std::fabs(p.y) < kUnderflow; }

// `beside` the band against `off`, further out on the same side.
bool ShrankFrom(const Point& beside, const Point& off, double root) {
  if (!beside.defined || !off.defined) return true;
  const double nearer = std::fabs(beside.x - root) / std::fabs(off.x - root);
  return std::fabs(beside.y) <= std::pow(nearer, kShrinkPower) * std::fabs(off.y);
}

}  // namespace

ZeroBand FindZeroBand(ThoroughFunction& function, double zero, Point floor, bool floor_bounds,
                      Point ceiling, bool ceiling_bounds) {
  ZeroBand band;
  band.bounded_below = floor_bounds;
  band.bounded_above = ceiling_bounds;
  band.below = floor;
  band.above = ceiling;
  band.floor = floor;
  band.ceiling = ceiling;
  band.low = floor_bounds ? ZeroEdge(function, zero, band.below) : floor.x;
  band.high = ceiling_bounds ? ZeroEdge(function, zero, band.above) : ceiling.x;
  return band;
}

bool ReachedSmoothly(ThoroughFunction& function, const ZeroBand& band) {
  const double root = BandRoot(band);
  const double aside = std::max({kLookAside * std::fabs(root), 2 * (band.high - band.low),
                                 2 * kSmallestReal.ToDouble()});
  if (band.bounded_below && !ShrankFrom(band.below, function.At(ToReal(root - aside)), root)) {
    return false;
  }
  return !band.bounded_above || ShrankFrom(band.above, function.At(ToReal(root + aside)), root);
}

bool IsOneRoot(const ZeroBand& band, double span) {
  if (band.high - band.low <= kNarrowBand * span) return true;
  const bool below = band.bounded_below && band.below.defined;
  const bool above = band.bounded_above && band.above.defined;
  if (!below && !above) return false;
  return (!below || SmallBeside(band.below)) && (!above || SmallBeside(band.above));
}

double BandRoot(const ZeroBand& band) {
  if (!band.bounded_below) return band.low;
  if (!band.bounded_above) return band.high;
  return ToReal(band.low + (band.high - band.low) / 2);
}

}  // namespace tarnwhistle
