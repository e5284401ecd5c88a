/*
 * Hands a problem to one of two searches; any kind but kDefault runs thoroughly.
 */
#include "solver/search.h"

namespace tarnwhistle {

SearchResult SearchForSolutions(SearchKind kind, const Problem& problem, const Tracer& tracer) {
  if (kind == SearchKind::kDefault) return SolveRpnExpression(problem, tracer);
  return SolveThoroughly(problem, tracer);
}

}  // namespace tarnwhistle
