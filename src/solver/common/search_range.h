#ifndef TARNWHISTLE_SOLVER_COMMON_SEARCH_RANGE_H_
#define TARNWHISTLE_SOLVER_COMMON_SEARCH_RANGE_H_

#include "numbers/real.h"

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

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_SEARCH_RANGE_H_
