#ifndef TARNWHISTLE_SOLVER_COMMON_EQUATION_FUNCTION_H_
#define TARNWHISTLE_SOLVER_COMMON_EQUATION_FUNCTION_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/compiled_expression.h"
#include "evaluator/outcome.h"
#include "interface/tracer.h"
#include "numbers/real.h"
#include "solver/common/problem.h"

namespace tarnwhistle {

// How the unknown's value reaches the equation. The default search (and the
// graph, which draws what it sees) counts a value within 1E-6 of 0 as 0;
// the thorough search sees the unknown as written.
enum class UnknownRule : uint8_t { kNearZeroIsZero, kAsWritten };

// The equation as a function of its unknown, which every search and the
// graph evaluate: private copies of the expression and the variables, the
// other entries' values fixed, compiled once. With single stepping (/n) it
// runs the item loop instead, whose steps write their lines; without a
// tracer it never does. The caller's records are not changed.
class EquationFunction {
 public:
  EquationFunction(const Problem& problem, UnknownRule rule, const Tracer* tracer = nullptr);

  // The equation with the unknown at `x`, under the rule, or its failure
  // there.
  Outcome At(Real x);

 private:
  RpnExpression rpn_;
  VariableTable variables_;
  int16_t unknown_index_;
  UnknownRule rule_;
  const Tracer* tracer_;
  // Decided once: every evaluation of a search asks.
  bool single_stepping_;
  CompiledExpression compiled_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_EQUATION_FUNCTION_H_
