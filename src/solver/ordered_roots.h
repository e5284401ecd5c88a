#ifndef TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_
#define TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_

#include <array>

#include "solver/solution_list.h"

namespace tarnwhistle {

// The lowest roots found so far, in increasing order. Each stands for a run
// of crossings that are one root: two that agree to within a few units in
// the last place, or between which the equation stays within its rounding
// noise, as the caller judges. It remembers that more were found than it
// holds.
class OrderedRoots {
 public:
  static constexpr int kCapacity = SolutionList::kCapacity;

  // Adds the crossing `x`; `one_root(a, b)` tells whether crossings a < b
  // beside each other are one root. True when `x` is a new root, false when
  // it joined one held or lies above a full list.
  template <class OneRoot>
  bool Add(double x, OneRoot one_root);

  bool more() const { return more_; }
  // True when a root arrived at the full list since it was last emptied.
  bool overflowed() const { return overflowed_; }
  int size() const { return size_; }
  // The highest root held (there is one at least).
  double highest() const;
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

  std::array<Run, kCapacity> runs_{};
  int size_ = 0;
  bool more_ = false;
  bool overflowed_ = false;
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
