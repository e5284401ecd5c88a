#ifndef TARNWHISTLE_SOLVER_SEARCH_RESULT_H_
#define TARNWHISTLE_SOLVER_SEARCH_RESULT_H_

#include <cstdint>

#include "solver/search_range.h"
#include "solver/solution_list.h"

namespace tarnwhistle {

// How a search ended: having examined everything, or short of that for the
// reason given.
enum class SearchEnd : uint8_t {
  kComplete,
  kTooManyCandidates,  // near zero at every coarse sample
  kListFull,           // 20 solutions, and candidates left unexamined
  kRecordsDropped,     // candidates that found no free record
  kMoreRoots,          // every place examined, and more roots than the list holds
  kHolds,              // the equation holds on the interval `holds`; no list
};

// What either search hands back: its solutions and how it ended. The
// searches write only the progress line and the trace while they run; the
// caller says how they ended. kListFull and `may_be_incomplete` come from
// the default search alone, kMoreRoots and kHolds from the thorough one.
struct SearchResult {
  SolutionList solutions;
  SearchEnd end = SearchEnd::kComplete;
  SearchRange holds;  // with kHolds: where the equation holds, low <= high
  // The list may lack a root that the search saw a sign of but could not
  // settle: worth a thorough search.
  bool may_be_incomplete = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SEARCH_RESULT_H_
