#ifndef TARNWHISTLE_SOLVER_THOROUGH_FINDING_H_
#define TARNWHISTLE_SOLVER_THOROUGH_FINDING_H_

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// What one step of the thorough search found.
enum class FindingKind {
  kNothing,   // no root here: a pole, a jump, a gap or a value merely small
  kRoot,      // a root at `x`
  kZero,      // the equation is exactly 0 at `x`: its zero band decides
  kCrossing,  // `point` lies on the other side of zero: brackets to solve
};

struct Finding {
  FindingKind kind = FindingKind::kNothing;
  double x = 0;
  Point point;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_FINDING_H_
