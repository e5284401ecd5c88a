#ifndef TARNWHISTLE_SOLVER_SOLVE_RPN_EXPRESSION_H_
#define TARNWHISTLE_SOLVER_SOLVE_RPN_EXPRESSION_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "interface/tracer.h"
#include "solver/search_range.h"
#include "solver/solution_list.h"

namespace tarnwhistle {

// How a search ended: having examined every candidate, or short of that
// for the reason given.
enum class SearchEnd : uint8_t {
  kComplete,
  kTooManyCandidates,  // near zero at every coarse sample
  kListFull,           // 20 solutions, and candidates left unexamined
  kRecordsDropped,     // candidates that found no free record
};

// Searches `range` for the values of the unknown (entry `unknown_index`) at
// which `rpn` is zero and fills `solutions`. Writes the progress line, ended
// by a line end, on the tracer's console. The caller's records are not
// changed.
SearchEnd SolveRpnExpression(const RpnExpression& rpn, const VariableTable& variables,
                             int16_t unknown_index, const SearchRange& range,
                             SolutionList& solutions, const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SOLVE_RPN_EXPRESSION_H_
