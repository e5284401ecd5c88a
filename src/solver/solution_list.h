#ifndef TARNWHISTLE_SOLVER_SOLUTION_LIST_H_
#define TARNWHISTLE_SOLVER_SOLUTION_LIST_H_

#include <array>
#include <cstdint>

#include "numbers/one_based.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The solutions in the order they were accepted; entries 1 to `count` are
// valid, the others are 0.
struct SolutionList {
  static constexpr int kCapacity = 20;
  std::array<Real, kCapacity> values;
  int16_t count = 0;

  Real& Solution(int number) { return OneBased(values, number); }
  const Real& Solution(int number) const { return OneBased(values, number); }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SOLUTION_LIST_H_
