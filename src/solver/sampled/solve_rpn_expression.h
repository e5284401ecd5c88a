#ifndef TARNWHISTLE_SOLVER_SAMPLED_SOLVE_RPN_EXPRESSION_H_
#define TARNWHISTLE_SOLVER_SAMPLED_SOLVE_RPN_EXPRESSION_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "interface/tracer.h"
#include "solver/common/search_range.h"
#include "solver/common/search_result.h"

namespace tarnwhistle {

// Searches `range` for the values of the unknown (entry `unknown_index`) at
// which `rpn` is zero. Writes the progress line, ended by a line end, on the
// tracer's console. The caller's records are not changed.
SearchResult SolveRpnExpression(const RpnExpression& rpn, const VariableTable& variables,
                                int16_t unknown_index, const SearchRange& range,
                                const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_SOLVE_RPN_EXPRESSION_H_
