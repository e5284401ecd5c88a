#ifndef TARNWHISTLE_SOLVER_THOROUGH_ZERO_BAND_H_
#define TARNWHISTLE_SOLVER_THOROUGH_ZERO_BAND_H_

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// The Reals around a place where the equation is exactly 0, as far as it
// stays 0 (or fails only at a few places inside): one point at most simple
// roots and at the edge of a jump, a stretch at a flat root (whose values
// underflow or round to 0), a whole interval where the equation holds.
struct ZeroBand {
  double low = 0;
  double high = 0;
  Point below;  // the point beside `low` where the equation is not 0, if any
  Point above;  // likewise beside `high`
  bool bounded_below = false;  // false when the band reaches the search's lower end
  bool bounded_above = false;
};

// The band from `low_zero` to `high_zero` (where the equation is 0, and
// which the caller takes to be one stretch), bounded by `floor` < low_zero
// and `ceiling` > high_zero, where the caller knows it is not 0 or fails,
// or which are the ends of the search where `floor_bounds`/`ceiling_bounds`
// are false.
ZeroBand FindZeroBand(ThoroughFunction& function, double low_zero, double high_zero, Point floor,
                      bool floor_bounds, Point ceiling, bool ceiling_bounds);

enum class BandKind {
  kRoot,      // a point, to the precision of the Reals: a root
  kFlatRoot,  // one root that the numbers cannot pin closer than the band
  kHolds,     // the equation holds on the band
};

// What the band is, in a range `span` wide: the one rule that tells a flat
// root from an interval on which the equation holds. A band a few units in
// the last place wide is a root, even at the edge of a jump. One that is a
// sizeable part of the range holds, as does one that the equation leaves
// by a jump (INT(X)=2): its values beside the band stay as large as those
// a little way off. One that the equation leaves smoothly on both sides
// (its values growing from 0 as at EXP((X-3)^5)=1, or rounding noise,
// or a step far smaller than `largest`, the largest magnitude sampled) is
// a flat root, and so is one that reaches an end of the range if it is
// narrow beside it. A band holds only where the bounds on the real
// function prove it 0; the rest are flat roots, which the proof decides.
BandKind ClassifyBand(ThoroughFunction& function, const ZeroBand& band, double span,
                      double largest);

// The stretch that the root of a band may lie in: up to the points beside
// it where the equation is not 0, or to the band's ends.
double BandLow(const ZeroBand& band);
double BandHigh(const ZeroBand& band);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_ZERO_BAND_H_
