#ifndef TARNWHISTLE_SOLVER_THOROUGH_ORDERED_ROOTS_H_
#define TARNWHISTLE_SOLVER_THOROUGH_ORDERED_ROOTS_H_

#include <algorithm>
#include <array>
#include <limits>

#include "solver/common/solution_list.h"

namespace tarnwhistle {

// The lowest roots found so far, in increasing order. Each stands for a run
// of crossings and stretches that are one root: two that agree to within a
// few units in the last place or overlap, or between which the equation
// stays within its rounding noise, as the caller judges. It holds one root
// more than the list shows, so that one root joining another still leaves
// a full list, and remembers that more were found than it holds.
class OrderedRoots {
 public:
  static constexpr int kCapacity = SolutionList::kCapacity;
  static constexpr int kHeld = kCapacity + 1;

  // Adds a root that lies from `low` to `high` (a crossing where they are
  // equal); `one_root(a, b)` tells whether roots at a < b beside each other
  // are one. True when it is a new root, false when it joined one held or
  // lies above a full list.
  template <class OneRoot>
  bool Add(double low, double high, OneRoot one_root);

  // More roots exist than the list shows.
  bool more() const { return known_more_ || overflowed(); }
  // More roots were found than the list shows since it was last emptied.
  bool overflowed() const { return size_ > kCapacity || dropped_; }
  int size() const { return size_; }
  // The upper end of the highest root the list shows (there is one).
  double highest_shown() const;
  // Empties the list, which keeps knowing that more roots exist.
  void RestartKnowingMore();
  // Where root `i` (0 <= i < size()) lies: from low(i) to high(i).
  double low(int i) const { return runs_[static_cast<size_t>(i)].low; }
  double high(int i) const { return runs_[static_cast<size_t>(i)].high; }
  // What the proof says of a root that it hands over: where it lies, what
  // makes it one, and the Real to list for it: where it is exactly 0, or
  // where the bounds at a Real hold 0 across a jump; NaN for the middle.
  struct Run {
    double low;
    double high;
    RootKind kind = RootKind::kSignChange;
    bool unique = false;
    double zero_at = std::numeric_limits<double>::quiet_NaN();
  };
  // Adds a proven root above every root held; one that overlaps the highest
  // joins it, and so does a near root beside it (OneEntry). False when a
  // root that is no near root lies beyond the list: the list needs no more.
  bool Append(const Run& run);
  // Of a list filled by Append: a root beyond the list is proven.
  bool ProvenMore() const;

  // The list for the rest of the program, for the range from `low` to
  // `high`: each run's middle (its zero for an exact zero), moved into the
  // range where the run reaches beyond an end, and where the run is wider
  // than a few units in the last place, how far it reaches from that value
  // (or more) as the uncertainty.
  SolutionList ToSolutionList(double low, double high) const;

 private:

  // The first run whose high end is not below `x`.
  int Find(double x) const;
  bool Insert(int at, double low, double high);
  void Erase(int at);
  Run& At(int i) { return runs_[static_cast<size_t>(i)]; }
  const Run& At(int i) const { return runs_[static_cast<size_t>(i)]; }

  std::array<Run, kHeld> runs_{};
  int size_ = 0;
  bool dropped_ = false;     // a root found no room
  bool known_more_ = false;  // an earlier search of a wider range found more
  bool beyond_ = false;      // Append saw a proven root beyond the list
};

bool SameToRounding(double a, double b);

template <class OneRoot>
bool OrderedRoots::Add(double low, double high, OneRoot one_root) {
  int at = Find(low);
  // The runs that overlap it become part of it.
  bool joined = false;
  while (at < size_ && At(at).low <= high) {
    low = std::min(low, At(at).low);
    high = std::max(high, At(at).high);
    Erase(at);
    joined = true;
  }
  const auto joins = [&](double a, double b) { return SameToRounding(a, b) || one_root(a, b); };
  const bool below = at > 0 && joins(At(at - 1).high, low);
  const bool above = at < size_ && joins(high, At(at).low);
  if (below && above) {
    At(at - 1).high = At(at).high;
    Erase(at);
    return false;
  }
  if (below) {
    At(at - 1).high = high;
    return false;
  }
  if (above) {
    At(at).low = low;
    return false;
  }
  return Insert(at, low, high) && !joined;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_ORDERED_ROOTS_H_
