#include "main/search_choice.h"

#include "solver/thorough_search.h"

namespace tarnwhistle {

// The thorough search's ends in the default one's terms: more roots than
// the list holds is a full list with candidates left, and an equation that
// holds on a whole interval has too many possible solutions.
SearchEnd SearchForSolutions(SearchKind kind, const RpnExpression& rpn,
                             const VariableTable& variables, int16_t unknown_index,
                             const SearchRange& range, SolutionList& solutions,
                             const Tracer& tracer) {
  if (kind == SearchKind::kDefault) {
    return SolveRpnExpression(rpn, variables, unknown_index, range, solutions, tracer);
  }
  const ThoroughOutcome outcome =
      SolveThoroughly(rpn, variables, unknown_index, range, solutions, tracer);
  if (outcome.holds) return SearchEnd::kTooManyCandidates;
  return outcome.more ? SearchEnd::kListFull : SearchEnd::kComplete;
}

}  // namespace tarnwhistle
