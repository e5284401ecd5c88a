/*
 * Keeps the roots as sorted, separate runs in a fixed array and turns the lowest into a solution
 * list. Add finds the place with Find, merges what belongs together and leaves Insert only what
 * stays a run of its own.
 */
#include "solver/thorough/ordered_roots.h"

#include <algorithm>
#include <cmath>

#include "solver/thorough/real_split.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {
namespace {

// The least Real not below `x` >= 0 (the largest Real at most).
Real RealAtLeast(double x) {
  if (x <= kSmallestReal.ToDouble()) return x > 0 ? kSmallestReal : Real();
  const Real nearest = Real::Nearest(std::min(x, kLargestReal.ToDouble()));
  if (!(nearest.ToDouble() < x)) return nearest;
  // One unit in the last place of a 40-bit significand up.
  return Real::FromExact(nearest.ToDouble() + std::ldexp(1.0, std::ilogb(nearest.ToDouble()) - 39));
}

}  // namespace

bool SameToRounding(double a, double b) {
  // Near 0, a few of the smallest Reals.
  const double apart = std::fabs(a - b);
  return apart <= thorough::kSameRoot * std::max(std::fabs(a), std::fabs(b)) ||
         apart <= 4 * kSmallestReal.ToDouble();
}

int OrderedRoots::Find(double x) const {
  int at = 0;
  while (at < size_ && runs_[static_cast<size_t>(at)].high < x) ++at;
  return at;
}

bool OrderedRoots::Insert(int at, double low, double high) {
  // With 21 runs held, a root above them all is turned away; otherwise the shift overwrites the
  // last run.
  if (size_ == kHeld) {
    dropped_ = true;
    if (at == size_) return false;
    --size_;  // the highest gives way
  }
  for (int i = size_; i > at; --i) At(i) = At(i - 1);
  At(at) = {low, high};
  ++size_;
  return true;
}

void OrderedRoots::Erase(int at) {
  for (int i = at; i + 1 < size_; ++i) At(i) = At(i + 1);
  --size_;
}

// With 21 held this reads the 20th. The list must not be empty, or the index would be -1.
double OrderedRoots::highest_shown() const {
  return runs_[static_cast<size_t>(std::min(size_, kCapacity) - 1)].high;
}

void OrderedRoots::RestartKnowingMore() {
  size_ = 0;
  dropped_ = false;
  known_more_ = true;
}

SolutionList OrderedRoots::ToSolutionList() const {
  SolutionList list;
  list.count = static_cast<int16_t>(std::min(size_, kCapacity));
  for (int i = 0; i < list.count; ++i) {
    const Run& run = runs_[static_cast<size_t>(i)];
    const Real middle = Real::FromExact(ToReal(run.low + (run.high - run.low) / 2));
    list.values[static_cast<size_t>(i)] = middle;
    if (!SameToRounding(run.low, run.high)) {
      // Rounding can move the middle off centre, so the longer side counts, rounded up so that the
      // uncertainty still reaches both ends.
      const double reach = std::max(middle.ToDouble() - run.low, run.high - middle.ToDouble());
      list.uncertainties[static_cast<size_t>(i)] = RealAtLeast(reach);
    }
  }
  return list;
}

}  // namespace tarnwhistle
