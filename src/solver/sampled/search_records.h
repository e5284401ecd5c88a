#ifndef TARNWHISTLE_SOLVER_SAMPLED_SEARCH_RECORDS_H_
#define TARNWHISTLE_SOLVER_SAMPLED_SEARCH_RECORDS_H_

#include <cstdint>

#include "numbers/real.h"

namespace tarnwhistle {

// What the default search keeps in its tables: the samples of a pass and
// the candidate records made from them.

// One sample of the equation.
struct SamplePoint {
  Real x;
  Real y;          // meaningless when `failed`
  Real slope;      // backward difference over the spacing; 0 for sample 1
  bool failed = false;
};

enum class CriticalStatus : uint8_t { kEmpty = 0, kCoarse = 1, kFine = 2 };

// One candidate interval, from the earlier sample to the later one.
struct CriticalRecord {
  Real low_x;
  Real high_x;
  Real low_y;
  Real high_y;
  Real low_slope;
  Real high_slope;
  CriticalStatus status = CriticalStatus::kEmpty;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_SEARCH_RECORDS_H_
