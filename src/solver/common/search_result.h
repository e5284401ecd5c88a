#ifndef TARNWHISTLE_SOLVER_COMMON_SEARCH_RESULT_H_
#define TARNWHISTLE_SOLVER_COMMON_SEARCH_RESULT_H_

#include <array>
#include <cstdint>

#include "numbers/real.h"
#include "solver/common/solution_list.h"

namespace tarnwhistle {

// The lowest and the highest value of the unknown to search, as typed:
// `low` may lie above `high`, and the search takes the ends either way round.
struct SearchRange {
  Real low;
  Real high;

  // The same range with its ends in order, low first: what every search
  // and the graph take.
  SearchRange InOrder() const { return high < low ? SearchRange{high, low} : *this; }
};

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

// What the thorough search proved of the range beyond its list, by
// interval arithmetic: with `checked` (a complete list), every stretch it
// does not list holds no root, but for `undecided` stretches, which it could
// not decide; the lowest of them, in increasing order, are `stretches`.
struct RangeProof {
  static constexpr int kShown = 3;
  bool checked = false;
  int32_t undecided = 0;
  std::array<SearchRange, kShown> stretches{};

  bool Proven() const { return checked && undecided == 0; }
  // Counts `stretch` among the undecided, above those there are.
  void AddUndecided(const SearchRange& stretch) {
    if (undecided < kShown) stretches[static_cast<size_t>(undecided)] = stretch;
    ++undecided;
  }
  int Shown() const { return undecided < kShown ? undecided : kShown; }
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
  RangeProof proof;  // the thorough search's alone
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_SEARCH_RESULT_H_
