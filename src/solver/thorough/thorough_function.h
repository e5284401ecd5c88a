#ifndef TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_FUNCTION_H_
#define TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_FUNCTION_H_

#include <cstdint>

#include "evaluator/interval_expression.h"
#include "interface/tracer.h"
#include "solver/common/equation_function.h"
#include "solver/common/problem.h"

namespace tarnwhistle {

// One value of the equation as the thorough search sees it. `x` is always a
// Real; `y` is the Real that the evaluation gave, held as a double so that
// the search's own arithmetic can neither round twice nor overflow.
struct Point {
  double x = 0;
  double y = 0;
  bool defined = false;
};

// The equation as the thorough search sees it: the unknown as written, and
// the values as doubles. A point where the evaluation fails is a gap, never
// an error.
class ThoroughFunction {
 public:
  ThoroughFunction(const Problem& problem, const Tracer& tracer);

  // The equation at `x`, which must be a Real.
  Point At(double x);
  // Bounds on the exact equation at every real from `low` to `high` (Reals,
  // low <= high), what the proof is about; one evaluation, as a point is.
  RealInterval Over(double low, double high);
  // Bounds on the exact equation and on its derivative over the reals from
  // `low` to `high`; one evaluation.
  IntervalExpression::Sloped SlopedOver(double low, double high, bool curved = false);

  int32_t evaluations() const { return evaluations_; }

 private:
  EquationFunction function_;
  IntervalExpression interval_;
  int32_t evaluations_ = 0;
};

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

#endif  // TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_FUNCTION_H_
