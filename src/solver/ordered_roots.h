#ifndef TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_
#define TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_

#include <array>

#include "solver/solution_list.h"

namespace tarnwhistle {

// The lowest roots found so far, in increasing order. Each stands for a run
// of crossings that are one root: two that agree to within a few units in
// the last place, or between which the equation stays within its rounding
// noise, as the caller judges. It holds one root more than the list shows,
// so that one root joining another still leaves a full list, and remembers
// that more were found than it holds.
class OrderedRoots {
 public:
  static constexpr int kCapacity = SolutionList::kCapacity;
  static constexpr int kHeld = kCapacity + 1;

  // Adds the crossing `x`; `one_root(a, b)` tells whether crossings a < b
  // beside each other are one root. True when `x` is a new root, false when
  // it joined one held or lies above a full list.
  template <class OneRoot>
  bool Add(double x, OneRoot one_root);

  // More roots exist than the list shows.
  bool more() const { return known_more_ || overflowed(); }
  // More roots were found than the list shows since it was last emptied.
  bool overflowed() const { return size_ > kCapacity || dropped_; }
  int size() const { return size_; }
  // The upper end of the highest root the list shows (there is one).
  double highest_shown() const;
  // Empties the list, which keeps knowing that more roots exist.
  void RestartKnowingMore();

  // The list for the rest of the program: each run's middle.
  SolutionList ToSolutionList() const;

 private:
  struct Run {
    double low;
    double high;
  };

  // The first run whose high end is not below `x`.
  int Find(double x) const;
  bool Insert(int at, double x);
  void Erase(int at);
  Run& At(int i) { return runs_[static_cast<size_t>(i)]; }

  std::array<Run, kHeld> runs_{};
  int size_ = 0;
  bool dropped_ = false;     // a root found no room
  bool known_more_ = false;  // an earlier search of a wider range found more
};

bool SameToRounding(double a, double b);

template <class OneRoot>
bool OrderedRoots::Add(double x, OneRoot one_root) {
  const int at = Find(x);
  if (at < size_ && At(at).low <= x) return false;  // inside a run already
  const auto joins = [&](double a, double b) { return SameToRounding(a, b) || one_root(a, b); };
  const bool below = at > 0 && joins(At(at - 1).high, x);
  const bool above = at < size_ && joins(x, At(at).low);
  if (below && above) {
    At(at - 1).high = At(at).high;
    Erase(at);
    return false;
  }
  if (below) {
    At(at - 1).high = x;
    return false;
  }
  if (above) {
    At(at).low = x;
    return false;
  }
  return Insert(at, x);
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_
