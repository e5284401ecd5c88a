/*
 * Evaluates the equation at one value of the unknown, through the compiled form or, when
 * single-stepping, the traced calculation.
 */
#include "solver/thorough_function.h"

#include "evaluator/calc_point.h"

namespace tarnwhistle {

// Members initialise in declaration order, so compiled_ must be declared after the three it is
// built from.
ThoroughFunction::ThoroughFunction(const RpnExpression& rpn, const VariableTable& variables,
                                   int16_t unknown_index, const Tracer& tracer)
    : rpn_(rpn),
      variables_(variables),
      unknown_index_(unknown_index),
      tracer_(tracer),
      compiled_(rpn_, variables_, unknown_index_) {}

Point ThoroughFunction::At(double x) {
  ++evaluations_;
  const Real unknown = Real::FromExact(x);
  Outcome y;
  if (tracer_.SingleStepping()) {
    // This path passes no x, so the entry must be set before the call.
    variables_.Entry(unknown_index_).value = unknown;
    y = CalcPointExactly(rpn_, variables_, tracer_);
  } else {
    y = CalcPointExactly(compiled_, unknown);
  }
  // After a failure y means nothing; test `defined` first.
  return {x, y.value.ToDouble(), !y.failed};
}

}  // namespace tarnwhistle
