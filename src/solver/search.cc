#include "solver/search.h"

#include "solver/sampled/solver_context.h"
#include "solver/thorough/thorough_search.h"

namespace tarnwhistle {

SearchResult SearchForSolutions(SearchKind kind, const RpnExpression& rpn,
                                const VariableTable& variables, int16_t unknown_index,
                                const SearchRange& range, const Tracer& tracer) {
  if (kind == SearchKind::kDefault) {
    return SolveRpnExpression(rpn, variables, unknown_index, range, tracer);
  }
  return SolveThoroughly(rpn, variables, unknown_index, range, tracer);
}

}  // namespace tarnwhistle
