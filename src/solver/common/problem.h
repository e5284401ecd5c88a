#ifndef TARNWHISTLE_SOLVER_COMMON_PROBLEM_H_
#define TARNWHISTLE_SOLVER_COMMON_PROBLEM_H_

#include <cstdint>
#include <string_view>

#include "compiler/rpn_expression.h"
#include "solver/common/search_result.h"

namespace tarnwhistle {

// One equation to solve: the compiled equation, the values of its
// variables, which of them is the unknown (entry `unknown`) and the range
// to search. It refers to the caller's records, which must outlive it and
// which nothing that takes a Problem changes.
struct Problem {
  Problem(const RpnExpression& equation, const VariableTable& values, int16_t unknown_entry,
          const SearchRange& typed)
      : rpn(equation),
        variables(values),
        unknown(unknown_entry),
        typed_range(typed),
        range(typed.InOrder()) {}

  std::string_view UnknownName() const { return variables.Entry(unknown).name.view(); }

  const RpnExpression& rpn;
  const VariableTable& variables;
  int16_t unknown;
  // The range as typed, which the report echoes; `low` may lie above `high`.
  SearchRange typed_range;
  // The same range in order, low <= high: what every search and the graph take.
  SearchRange range;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_PROBLEM_H_
