#ifndef TARNWHISTLE_SOLVER_SEARCH_H_
#define TARNWHISTLE_SOLVER_SEARCH_H_

#include <cstdint>

#include "interface/tracer.h"
#include "solver/common/graph_samples.h"
#include "solver/common/problem.h"
#include "solver/common/search_result.h"
#include "solver/common/solution_list.h"
#include "solver/thorough/proof_words.h"

namespace tarnwhistle {

// The solver's face: what the program above it takes from solver/. Each
// search takes a Problem and hands back a SearchResult; the graph's samples
// (SampleGraph) and the proof's words come with them.

// The search that /a or -a asks for, or the default one.
enum class SearchKind : uint8_t { kDefault, kThorough };

// The default search: samples the range and refines each candidate it
// finds. Writes the progress line and the /t trace on the tracer; lists at
// most 20 solutions, and says when the list may lack one.
SearchResult SolveRpnExpression(const Problem& problem, const Tracer& tracer);

// The thorough search: every value of the unknown at which the equation is
// zero, a sign change through zero, an exact zero, or a least magnitude
// that is zero within rounding, judged against the size of the function
// around it; lists the lowest 20 in increasing order and proves by interval
// arithmetic what the rest of the range holds. Writes the progress line,
// ended by a line end, on the tracer's console.
SearchResult SolveThoroughly(const Problem& problem, const Tracer& tracer);

// The one place where the dialogue and the one-shot mode choose their
// search.
SearchResult SearchForSolutions(SearchKind kind, const Problem& problem, const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SEARCH_H_
