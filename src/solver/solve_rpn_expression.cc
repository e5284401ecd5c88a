#include "solver/solve_rpn_expression.h"

// Stand-in until the root finder is built.
namespace tarnwhistle {

void SolveRpnExpression(const RpnExpression& rpn, const VariableTable& variables,
                        int16_t unknown_index, const SearchRange& range,
                        SolutionList& solutions, const Tracer& tracer) {
  (void)rpn, (void)variables, (void)unknown_index, (void)range;
  solutions = SolutionList();
  tracer.console().WriteLine("Looking for solutions .");
}

}  // namespace tarnwhistle
