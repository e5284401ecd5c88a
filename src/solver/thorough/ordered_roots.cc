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
  return Real::FromExact(nearest.ToDouble() + RealUnit(nearest.ToDouble()));
}

// Whether a root within `reach` of `value` is right to the 11 significant
// digits that the list and -e show: within half a unit in the last of
// them, so that the digits shown are within one unit of the root; or
// within a few of the smallest Reals.
bool RightToTheDigitsShown(double value, double reach) {
  if (reach <= 4 * kSmallestReal.ToDouble()) return true;
  if (value == 0) return false;
  const double last_digit = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 10);
  return reach <= last_digit / 2;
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

namespace {

// `b`, the higher, taken into `a`: what makes the joined entry a root is
// the surer of the two.
void Join(OrderedRoots::Run& a, const OrderedRoots::Run& b) {
  a.high = std::max(a.high, b.high);
  a.unique = false;
  if (a.kind == RootKind::kExactZero) return;
  if (b.kind == RootKind::kExactZero || a.kind == RootKind::kNearRoot) {
    a.kind = b.kind;
    a.zero_at = b.zero_at;
  }
}

// A near root is noise about a root beside it, or one touching root seen
// through noise, when the gap between them is no wider than the wider of
// them or a small part of their magnitude: one entry then covers both.
// Two roots that each change sign are two roots, however close.
bool OneEntry(const OrderedRoots::Run& a, const OrderedRoots::Run& b) {
  if (b.low <= a.high) return true;
  if (a.kind != RootKind::kNearRoot && b.kind != RootKind::kNearRoot) return false;
  const double magnitude = std::max(std::fabs(a.high), std::fabs(b.low));
  const double widest = std::max({a.high - a.low, b.high - b.low, thorough::kNoiseGap * magnitude});
  return b.low - a.high <= widest;
}

}  // namespace

bool OrderedRoots::Append(const Run& run) {
  if (size_ > 0 && OneEntry(At(size_ - 1), run)) {
    Join(At(size_ - 1), run);
    while (size_ > 1 && OneEntry(At(size_ - 2), At(size_ - 1))) {
      Join(At(size_ - 2), At(size_ - 1));
      --size_;
    }
    return true;
  }
  // Beyond the list a root that may be a near miss says nothing of more.
  const bool certain = run.kind != RootKind::kNearRoot;
  if (size_ == kHeld) {
    beyond_ = beyond_ || certain;
    return !certain;
  }
  At(size_++) = run;
  return !(size_ == kHeld && certain);
}

bool OrderedRoots::ProvenMore() const {
  return beyond_ || (size_ == kHeld && At(kCapacity).kind != RootKind::kNearRoot);
}


SolutionList OrderedRoots::ToSolutionList(double low, double high) const {
  SolutionList list;
  list.count = static_cast<int16_t>(std::min(size_, kCapacity));
  for (int i = 0; i < list.count; ++i) {
    const Run& run = runs_[static_cast<size_t>(i)];
    const double at =
        std::isnan(run.zero_at) ? ToReal(run.low + (run.high - run.low) / 2) : run.zero_at;
    const Real value = Real::FromExact(std::clamp(at, low, high));
    const auto k = static_cast<size_t>(i);
    list.values[k] = value;
    list.kinds[k] = run.kind;
    list.unique[k] = run.unique;
    const double reach = std::max(value.ToDouble() - run.low, run.high - value.ToDouble());
    if (!RightToTheDigitsShown(value.ToDouble(), reach) || run.kind == RootKind::kNearRoot) {
      list.uncertainties[k] = RealAtLeast(reach);
    }
  }
  return list;
}

}  // namespace tarnwhistle
