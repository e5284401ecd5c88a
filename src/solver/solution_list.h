#ifndef TARNWHISTLE_SOLVER_SOLUTION_LIST_H_
#define TARNWHISTLE_SOLVER_SOLUTION_LIST_H_

#include <array>
#include <cstdint>

#include "numbers/real.h"

namespace tarnwhistle {

// The solutions in the order they were accepted; entries 1 to Count are
// valid, the others are 0.
struct SolutionList {
  static constexpr int kCapacity = 20;
  std::array<Real, kCapacity> Solutions;
  int16_t Count = 0;

  Real& Solution(int number) { return Solutions[static_cast<size_t>(number - 1)]; }
  const Real& Solution(int number) const { return Solutions[static_cast<size_t>(number - 1)]; }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SOLUTION_LIST_H_
