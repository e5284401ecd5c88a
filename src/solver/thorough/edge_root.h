#ifndef TARNWHISTLE_SOLVER_THOROUGH_EDGE_ROOT_H_
#define TARNWHISTLE_SOLVER_THOROUGH_EDGE_ROOT_H_

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// Closes in on the edge of the equation's domain between `inside`, where
// it has a value, and `outside`, where it fails, down to neighbouring
// Reals. It ends early at a value on the other side of zero from `inside`
// (a crossing) or exactly 0. The last point with a value is a root when its
// value is 0 within rounding beside `inside`'s: a root at the edge, as
// ACS(X) = PI has at -1; beside a pole the value grows instead.
Finding SearchEdge(ThoroughFunction& function, Point inside, Point outside);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_EDGE_ROOT_H_
