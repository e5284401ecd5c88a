#ifndef TARNWHISTLE_SOLVER_THOROUGH_BRACKET_ROOT_H_
#define TARNWHISTLE_SOLVER_THOROUGH_BRACKET_ROOT_H_

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// Brent's method on `low` < `high`, whose values are nonzero and of opposite
// signs, closed down to two neighbouring Reals. The end with the smaller
// value is a root when both values have shrunk as the bracket did: at a pole
// they grow, at a jump they stay. A gap inside the bracket is no root.
Finding SolveBracket(ThoroughFunction& function, Point low, Point high);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_BRACKET_ROOT_H_
