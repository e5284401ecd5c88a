#ifndef TARNWHISTLE_SOLVER_SAMPLED_LIST_CHECK_H_
#define TARNWHISTLE_SOLVER_SAMPLED_LIST_CHECK_H_

#include "solver/common/problem.h"
#include "solver/common/search_result.h"

namespace tarnwhistle {

// Whether the default search's list `solutions` of the problem's range stands, in the
// default search's own terms, for every root that the thorough search's
// proof finds there: a list with no hint under it says that it is
// complete, which only a proof can back. The proof runs unseen (it writes
// no mark and no trace), around the list's entries, without the thorough
// search's own sampling. A proven root is stood for by an entry that shows
// it to the list's five decimals wherever in its stretch it lies, or by an
// entry within the zero test to which it is the nearest proven root; one
// entry so stands for one root only, as two roots that the search merged
// are one entry short. A stretch not proven to hold one root alone must
// be shown whole. False as well where the proof left a stretch undecided
// or proves more roots than a list holds.
bool ListProvenComplete(const Problem& problem, const SolutionList& solutions);

// Where the default search's `result` would end with no hint, a list that
// claims to be complete, and ListProvenComplete does not back the claim,
// marks it `may_be_incomplete`, so that the hint and A show.
void DoubtAnUnprovenList(const Problem& problem, SearchResult& result);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_LIST_CHECK_H_
