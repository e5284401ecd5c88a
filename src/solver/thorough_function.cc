#include "solver/thorough_function.h"

#include "evaluator/calc_point.h"

namespace tarnwhistle {

ThoroughFunction::ThoroughFunction(const RpnExpression& rpn, const VariableTable& variables,
                                   int16_t unknown_index, const Tracer& tracer)
    : rpn_(rpn), variables_(variables), unknown_index_(unknown_index), tracer_(tracer) {}

Point ThoroughFunction::At(double x) {
  ++evaluations_;
  variables_.Entry(unknown_index_).Value = Real::FromExact(x);
  bool failed = false;
  const Real y = CalcPoint(rpn_, variables_, unknown_index_, failed, tracer_);
  return {x, y.ToDouble(), !failed};
}

}  // namespace tarnwhistle
