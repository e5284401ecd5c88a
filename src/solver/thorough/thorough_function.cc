/*
 * Evaluates the equation at a single Real or as bounds over a range, with one shared count for
 * both.
 */
#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

ThoroughFunction::ThoroughFunction(const Problem& problem, const Tracer& tracer)
    : function_(problem, UnknownRule::kAsWritten, &tracer),
      interval_(problem.rpn, problem.variables, problem.unknown) {}

Point ThoroughFunction::At(double x) {
  // Counted before evaluating, so a point that fails counts too.
  ++evaluations_;
  const Outcome y = function_.At(Real::FromExact(x));
  // After a failure `y` still carries whatever value came back, so callers test `defined` first.
  return {x, y.value.ToDouble(), !y.failed};
}

RealInterval ThoroughFunction::Over(double low, double high) {
  ++evaluations_;
  return interval_.Over(Real::FromExact(low), Real::FromExact(high),
                        IntervalExpression::Bounding::kRealOnly);
}

IntervalExpression::Sloped ThoroughFunction::SlopedOver(double low, double high, bool curved) {
  ++evaluations_;
  return interval_.SlopedOver(Real::FromExact(low), Real::FromExact(high), curved);
}

}  // namespace tarnwhistle
