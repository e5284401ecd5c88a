/*
 * Evaluates an equation at a given value of its unknown, by the item loop when single stepping and
 * otherwise by the compiled form.
 */
#include "solver/common/equation_function.h"

#include "evaluator/point_value.h"

namespace tarnwhistle {

// compiled_ must stay declared after the copies it is built from.
EquationFunction::EquationFunction(const Problem& problem, UnknownRule rule,
                                   const Tracer* tracer)
    : rpn_(problem.rpn),
      variables_(problem.variables),
      unknown_index_(problem.unknown),
      rule_(rule),
      tracer_(tracer),
      single_stepping_(tracer != nullptr && tracer->SingleStepping()),
      compiled_(rpn_, variables_, unknown_index_) {}

Outcome EquationFunction::At(Real x) {
  const bool as_written = rule_ == UnknownRule::kAsWritten;
  // True only with a tracer, so *tracer_ is valid here.
  if (single_stepping_) {
    // The item loop takes no x: it finds the unknown's value in the table.
    variables_.Entry(unknown_index_).value = x;
    return as_written ? ValueByItemLoopAsWritten(rpn_, variables_, *tracer_)
                      : ValueByItemLoop(rpn_, variables_, unknown_index_, *tracer_);
  }
  return as_written ? ValueByCompiledFormAsWritten(compiled_, x)
                    : ValueByCompiledForm(compiled_, x);
}

}  // namespace tarnwhistle
