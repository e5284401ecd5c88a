#ifndef TARNWHISTLE_SOLVER_THOROUGH_SAMPLE_TABLE_H_
#define TARNWHISTLE_SOLVER_THOROUGH_SAMPLE_TABLE_H_

#include <array>
#include <cstdint>

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// The points of the sample table's first pass over `low` < `high` (both
// Reals), not yet in one order: an even grid over the range, ends included,
// then, on each side of 0 that spans decades, a grid even in magnitude (down
// to the smallest Real where the range reaches 0). Each grid is in
// increasing order, and the two magnitude grids, one below 0 and one above,
// make one run: `x` holds two increasing runs, split at `even_size`.
struct SampleGrids {
  static constexpr int kEvenPoints = 1024;  // intervals of the even grid
  static constexpr int kPerDecade = 8;      // points per decade of the magnitude grid
  // The Reals span 77 decades; a grid has at most one point more per
  // decade, and one for rounding.
  static constexpr int kMagnitudePoints = 77 * kPerDecade + 2;
  static constexpr int kCapacity = kEvenPoints + 1 + 2 * kMagnitudePoints;

  void Lay(double low, double high);

  std::array<double, kCapacity> x;
  int even_size = 0;
  int size = 0;

 private:
  void Add(double value);
  void AddMagnitudeGrid(double from, double to, double sign);
};

// Samples of the equation over the range, in increasing order of the
// unknown: the first pass's grids, merged; later passes add points only
// where the curve bends enough between neighbours to hide a crossing, so
// the table stays dense only where the function needs it.
class SampleTable {
 public:
  static constexpr int kCapacity = 8192;
  static constexpr int kRefinements = 10;  // passes after the first

  // Leaves the arrays unset: a search writes every point before it reads it.
  SampleTable() {}  // NOLINT(modernize-use-equals-default): = default would zero them

  // Samples `low` < `high` (both Reals), the ends included.
  void Fill(ThoroughFunction& function, double low, double high);

  int size() const { return size_; }
  // True when the table filled up while the curve still asked for points.
  bool saturated() const { return saturated_; }
  Point operator[](int i) const {
    const auto k = static_cast<size_t>(i);
    return {x_[k], y_[k], defined_[k]};
  }

 private:
  // Merges the grids' two runs into the table, each point once.
  void Merge();
  // One pass of refinement; false when it added nothing.
  bool Refine(ThoroughFunction& function);
  // Marks the intervals on both sides of point `middle` that can be split.
  // False when the table is full.
  bool MarkSplits(int middle, int& marked);
  bool Bends(int middle) const;
  bool Splittable(int interval) const;

  void Set(int i, const Point& p) {
    const auto k = static_cast<size_t>(i);
    x_[k] = p.x;
    y_[k] = p.y;
    defined_[k] = p.defined;
  }
  // Moves points `from` to `to` (not included) up by `by` places.
  void MoveUp(int from, int to, int by);

  // The points, a field an array, so that a scan reads only what it needs.
  std::array<double, kCapacity> x_;
  std::array<double, kCapacity> y_;
  std::array<bool, kCapacity> defined_;
  SampleGrids grids_;
  static_assert(kCapacity <= INT16_MAX + 1);
  // The intervals that the current pass splits, in increasing order
  // (interval i is after point i).
  std::array<int16_t, kCapacity> splits_;
  // The points that the last pass added, in increasing order; all of them
  // before the first refinement. Only at or beside one can a point's bend
  // have changed.
  std::array<int16_t, kCapacity> fresh_;
  int fresh_count_ = 0;
  int size_ = 0;
  bool saturated_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_SAMPLE_TABLE_H_
