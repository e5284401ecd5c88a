#ifndef TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_
#define TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_

#include <array>

#include "solver/solution_list.h"

namespace tarnwhistle {

// The lowest roots found so far, in increasing order, two that agree to
// within rounding kept as one; it remembers that more were found than it
// holds.
class OrderedRoots {
 public:
  static constexpr int kCapacity = SolutionList::kCapacity;

  // False when `x` agrees with a root already held, or lies above a full
  // list.
  bool Add(double x);

  bool more() const { return more_; }
  int size() const { return size_; }

  // The list for the rest of the program.
  SolutionList ToSolutionList() const;

 private:
  std::array<double, kCapacity> roots_{};
  int size_ = 0;
  bool more_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_ORDERED_ROOTS_H_
