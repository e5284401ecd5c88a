#ifndef TARNWHISTLE_SOLVER_COMMON_SOLUTION_LIST_H_
#define TARNWHISTLE_SOLVER_COMMON_SOLUTION_LIST_H_

#include <array>
#include <cstdint>

#include "numbers/one_based.h"
#include "numbers/real.h"

namespace tarnwhistle {

// What the thorough search proved of an entry; the default search's are
// all kSignChange, proven of nothing.
enum class RootKind : uint8_t {
  kSignChange,  // the equation changes sign across a stretch where it is continuous
  kExactZero,   // the equation is exactly 0 at the Real listed
  kNearRoot,    // its bounds hold 0 with no change of sign: a touching root or a near miss
};

// The solutions in the order they were accepted; entries 1 to `count` are
// valid, the others are 0. A solution's uncertainty is how far the root may
// lie from it, where the numbers cannot pin it closer (a flat root whose
// values are 0 or rounding noise over a stretch); 0 for a root found to the
// precision of the Reals.
struct SolutionList {
  static constexpr int kCapacity = 20;
  std::array<Real, kCapacity> values;
  std::array<Real, kCapacity> uncertainties;
  std::array<RootKind, kCapacity> kinds{};
  // The derivative's bounds exclude 0 over the entry's stretch: the root is
  // simple and the only one there.
  std::array<bool, kCapacity> unique{};
  int16_t count = 0;

  Real& Solution(int number) { return OneBased(values, number); }
  const Real& Solution(int number) const { return OneBased(values, number); }
  Real& Uncertainty(int number) { return OneBased(uncertainties, number); }
  const Real& Uncertainty(int number) const { return OneBased(uncertainties, number); }
  RootKind Kind(int number) const { return OneBased(kinds, number); }
  bool Unique(int number) const { return OneBased(unique, number); }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_SOLUTION_LIST_H_
