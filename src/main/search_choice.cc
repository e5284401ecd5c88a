#include "main/search_choice.h"

namespace tarnwhistle {

// Until the thorough search is built, /a and -a fall back to the default
// search, so both kinds run it.
SearchEnd SearchForSolutions(SearchKind /*kind*/, const RpnExpression& rpn,
                             const VariableTable& variables, int16_t unknown_index,
                             const SearchRange& range, SolutionList& solutions,
                             const Tracer& tracer) {
  return SolveRpnExpression(rpn, variables, unknown_index, range, solutions, tracer);
}

}  // namespace tarnwhistle
