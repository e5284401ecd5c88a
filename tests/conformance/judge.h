#ifndef TARNWHISTLE_TESTS_CONFORMANCE_JUDGE_H_
#define TARNWHISTLE_TESTS_CONFORMANCE_JUDGE_H_

#include <string>

#include "conformance/conformance_case.h"
#include "solver/search.h"

namespace tarnwhistle::conformance {

// What one search made of one case, judged against its truth and against
// what the user is told (EndingOf's verdict and hint line).
struct Judgement {
  bool left_out = false;      // outside the search's design limits: not judged
  bool missed = false;        // a true root not listed, and the ending says it may be
  bool false_entry = false;   // an entry where the equation has no root
  bool wrong_status = false;  // the ending claims what is not true (a silent miss among it)
  bool near_miss = false;     // a near-root entry where the equation only comes near 0
  std::string detail;         // what went wrong, in a few words

  bool Ok() const { return !missed && !false_entry && !wrong_status; }
  // A fault of `search`: the default search's design lets it miss a root
  // (below its limits, beyond its 20, or between its samples) as long as
  // the hint line says so; the thorough search lists every root.
  bool Fault(SearchKind search) const {
    return false_entry || wrong_status || (missed && search != SearchKind::kDefault);
  }
};

// Runs `kind` on `c` through the program's own entry points and judges it.
//
// Thorough: every true root in the range (its ends widened by half a
// Real's spacing; a root one spacing further is optional), or its 20
// lowest when more, listed within the entry's uncertainty or to 10
// significant digits; no entry without a true root (a near-root entry at
// a near miss is counted apart); "complete" only when nothing is missing,
// "more solutions" only when there are, "holds" only where it holds.
//
// Default: every true root listed to the screen's five decimals (or a
// Real's spacing, where that is wider), or an entry inside the band the
// design counts as zero (|value| < 1E-6) beside it; no entry outside both;
// a missing root only with the hint line shown.
Judgement Judge(const ConformanceCase& c, SearchKind kind);

}  // namespace tarnwhistle::conformance

#endif  // TARNWHISTLE_TESTS_CONFORMANCE_JUDGE_H_
