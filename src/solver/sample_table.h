#ifndef TARNWHISTLE_SOLVER_SAMPLE_TABLE_H_
#define TARNWHISTLE_SOLVER_SAMPLE_TABLE_H_

#include <array>

#include "solver/thorough_function.h"

namespace tarnwhistle {

// Samples of the equation over the range, in increasing order of the
// unknown. The first pass lays an even grid over the range and, on each side
// of 0 that spans decades, a grid even in magnitude (down to the smallest
// Real where the range reaches 0); later passes add points
// only where the curve bends enough between neighbours to hide a crossing,
// so the table stays dense only where the function needs it.
class SampleTable {
 public:
  static constexpr int kCapacity = 8192;
  static constexpr int kEvenPoints = 1024;  // intervals of the even grid
  static constexpr int kPerDecade = 8;      // points per decade of the magnitude grid
  static constexpr int kRefinements = 10;   // passes after the first

  // Samples `low` < `high` (both Reals), the ends included.
  void Fill(ThoroughFunction& function, double low, double high);

  int size() const { return size_; }
  // True when the table filled up while the curve still asked for points.
  bool saturated() const { return saturated_; }
  const Point& operator[](int i) const { return points_[static_cast<size_t>(i)]; }

 private:
  void Add(double x);
  void AddMagnitudeGrid(double from, double to, double sign);
  void SortAndMerge();
  // One pass of refinement; false when it added nothing.
  bool Refine(ThoroughFunction& function);
  bool Bends(int middle) const;

  std::array<Point, kCapacity> points_;
  std::array<bool, kCapacity> split_;  // split_[i]: split the interval after point i
  int size_ = 0;
  bool saturated_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLE_TABLE_H_
