#ifndef TARNWHISTLE_SOLVER_ZERO_BAND_H_
#define TARNWHISTLE_SOLVER_ZERO_BAND_H_

#include "solver/thorough_function.h"

namespace tarnwhistle {

// The Reals around a point where the equation is exactly 0, as far as it
// stays 0 without a gap: one point at most simple roots, a narrow band at a
// flat root (whose values underflow) or a touching one (whose values round
// to 0), a whole stretch where the equation holds on an interval.
struct ZeroBand {
  double low = 0;
  double high = 0;
  Point below;  // the point beside `low` where the equation is not 0, if any
  Point above;  // likewise beside `high`
  Point floor;    // the bounds the band was searched within
  Point ceiling;
  bool bounded_below = false;  // false when the band reaches the search's lower end
  bool bounded_above = false;
};

// The band around `zero` (where the equation is 0), bounded by `floor` <
// zero < `ceiling`, where the caller knows it is not 0 or fails, or which
// are the ends of the search where `floor_bounds`/`ceiling_bounds` are false.
ZeroBand FindZeroBand(ThoroughFunction& function, double zero, Point floor, bool floor_bounds,
                      Point ceiling, bool ceiling_bounds);

// True when the values beside the band are far smaller than those a little
// way off: the equation comes to 0 there rather than jumping to it, as SGN
// does.
bool ReachedSmoothly(ThoroughFunction& function, const ZeroBand& band);

// True when the band is one root rather than an interval on which the
// equation holds: it is narrow beside the range searched, or the values
// beside it are so small that they only underflowed to 0 inside it.
bool IsOneRoot(const ZeroBand& band, double span);

// The root that the band stands for: its middle, or the end of the search
// that it reaches.
double BandRoot(const ZeroBand& band);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_ZERO_BAND_H_
