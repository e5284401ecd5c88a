#include "solver/thorough/sample_table.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "solver/thorough/real_split.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {

// The even grid increases: low + k * step rounds monotonically in k and,
// with the 13 bits a double holds beyond a Real, never passes high.
void SampleGrids::Lay(double low, double high) {
  size = 0;
  const double step = (high - low) / kEvenPoints;
  Add(low);
  for (int k = 1; k < kEvenPoints; ++k) Add(ToReal(low + k * step));
  Add(high);
  even_size = size;
  const double smallest = kSmallestReal.ToDouble();
  if (low < 0) {
    AddMagnitudeGrid(std::max(-high, smallest), -low, -1);
    std::reverse(x.begin() + even_size, x.begin() + size);
  }
  if (high > 0) AddMagnitudeGrid(std::max(low, smallest), high, 1);
}

void SampleGrids::Add(double value) {
  assert(size < kCapacity);
  x[static_cast<size_t>(size++)] = value;
}

// Points of magnitude `from` to `to` (0 < from) at a constant ratio, of the
// sign `sign`, in increasing magnitude; only over more than a decade.
void SampleGrids::AddMagnitudeGrid(double from, double to, double sign) {
  if (!(to > 10 * from)) return;
  const double ratio = std::pow(10.0, 1.0 / kPerDecade);
  for (double m = from; m < to; m *= ratio) Add(sign * ToReal(m));
}

void SampleTable::Fill(ThoroughFunction& function, double low, double high) {
  saturated_ = false;
  grids_.Lay(low, high);
  Merge();
  for (int i = 0; i < size_; ++i) Set(i, function.At(x_[static_cast<size_t>(i)]));
  fresh_count_ = size_;
  for (int i = 0; i < size_; ++i) fresh_[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  for (int pass = 0; pass < kRefinements && Refine(function); ++pass) {
  }
}

void SampleTable::Merge() {
  const double* even = grids_.x.data();
  const double* even_end = even + grids_.even_size;
  const double* magnitude = even_end;
  const double* magnitude_end = grids_.x.data() + grids_.size;
  assert(std::is_sorted(even, even_end) && std::is_sorted(magnitude, magnitude_end));
  size_ = 0;
  while (even != even_end || magnitude != magnitude_end) {
    const bool from_even = magnitude == magnitude_end || (even != even_end && *even <= *magnitude);
    const double x = from_even ? *even++ : *magnitude++;
    if (size_ == 0 || x != x_[static_cast<size_t>(size_ - 1)]) x_[static_cast<size_t>(size_++)] = x;
  }
}

bool SampleTable::Bends(int middle) const {
  const Point a = (*this)[middle - 1];
  const Point m = (*this)[middle];
  const Point b = (*this)[middle + 1];
  if (!a.defined || !m.defined || !b.defined) return false;
  if (a.y == 0 || m.y == 0 || b.y == 0) return false;  // a zero is examined on its own
  const double chord = a.y + (b.y - a.y) * ((m.x - a.x) / (b.x - a.x));
  const double smallest = std::min({std::fabs(a.y), std::fabs(m.y), std::fabs(b.y)});
  return std::fabs(m.y - chord) > thorough::kHidingBend * smallest;
}

bool SampleTable::Splittable(int interval) const {
  const double a = (*this)[interval].x;
  const double b = (*this)[interval + 1].x;
  const double magnitude = std::max({std::fabs(a), std::fabs(b), kSmallestReal.ToDouble()});
  return !(b - a < thorough::kNarrowestSplit * magnitude) && !Adjacent(a, b);
}

bool SampleTable::MarkSplits(int middle, int& marked) {
  for (int j = middle - 1; j <= middle; ++j) {
    // The intervals are marked in increasing order, so one already marked
    // is the last.
    if ((marked > 0 && splits_[static_cast<size_t>(marked - 1)] == j) || !Splittable(j)) continue;
    if (size_ + marked == kCapacity) {
      saturated_ = true;
      return false;
    }
    splits_[static_cast<size_t>(marked++)] = static_cast<int16_t>(j);
  }
  return true;
}

// A point's bend depends on it and its two neighbours alone, so only the
// points beside a fresh one are examined again: any other that bends had
// its intervals split already, or they cannot be split, or the table is
// full.
bool SampleTable::Refine(ThoroughFunction& function) {
  int added = 0;
  int next = 1;  // the lowest middle point not yet examined
  for (int f = 0; f < fresh_count_; ++f) {
    const int point = fresh_[static_cast<size_t>(f)];
    const int last = std::min(point + 1, size_ - 2);
    for (int i = std::max(point - 1, next); i <= last; ++i) {
      if (Bends(i) && !MarkSplits(i, added)) {
        f = fresh_count_;
        break;
      }
    }
    next = std::max(next, last + 1);
  }
  fresh_count_ = added;
  if (added == 0) return false;
  // Spread the table out from its end, so that it is rewritten in place:
  // the points after the s-th split move up by s + 1.
  int end = size_;
  for (int s = added - 1; s >= 0; --s) {
    const int j = splits_[static_cast<size_t>(s)];
    const double x = ToReal(Split((*this)[j].x, (*this)[j + 1].x));
    MoveUp(j + 1, end, s + 1);
    Set(j + s + 1, function.At(x));
    fresh_[static_cast<size_t>(s)] = static_cast<int16_t>(j + s + 1);
    end = j + 1;
  }
  size_ += added;
  return true;
}

void SampleTable::MoveUp(int from, int to, int by) {
  const auto move = [from, to, by](auto& field) {
    std::copy_backward(field.begin() + from, field.begin() + to, field.begin() + to + by);
  };
  move(x_);
  move(y_);
  move(defined_);
}

}  // namespace tarnwhistle
