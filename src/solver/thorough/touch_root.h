#ifndef TARNWHISTLE_SOLVER_THOROUGH_TOUCH_ROOT_H_
#define TARNWHISTLE_SOLVER_THOROUGH_TOUCH_ROOT_H_

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// True when three neighbouring samples, of one sign and with `middle` the
// smallest in magnitude, may hide a touching root or a dip through zero:
// the smallest value is not clearly above what the curve changes by
// between them.
bool MayTouch(const Point& low, const Point& middle, const Point& high);

// Golden-section search for the least magnitude between `low` and `high`,
// starting from `middle`, down to neighbouring Reals. It ends early at a
// value on the other side of zero (a crossing) or exactly 0. Otherwise the
// least point is a root when its value is 0 within rounding at its place.
Finding SearchTouch(ThoroughFunction& function, Point low, Point middle, Point high);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_TOUCH_ROOT_H_
