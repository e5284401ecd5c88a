#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

ThoroughFunction::ThoroughFunction(const RpnExpression& rpn, const VariableTable& variables,
                                   int16_t unknown_index, const Tracer& tracer)
    : function_(rpn, variables, unknown_index, UnknownRule::kAsWritten, &tracer),
      interval_(rpn, variables, unknown_index) {}

Point ThoroughFunction::At(double x) {
  ++evaluations_;
  const Outcome y = function_.At(Real::FromExact(x));
  return {x, y.value.ToDouble(), !y.failed};
}

RealInterval ThoroughFunction::Over(double low, double high) {
  ++evaluations_;
  return interval_.Over(Real::FromExact(low), Real::FromExact(high),
                        IntervalExpression::Bounding::kRealOnly);
}

IntervalExpression::Sloped ThoroughFunction::SlopedOver(double low, double high) {
  ++evaluations_;
  return interval_.SlopedOver(Real::FromExact(low), Real::FromExact(high));
}

}  // namespace tarnwhistle
