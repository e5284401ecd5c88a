#include "solver/sample_table.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "solver/real_split.h"

namespace tarnwhistle {
namespace {

// A bend this large against the smallest of three values can hide a
// crossing or a dip to zero between them.
constexpr double kBend = 0.25;
// Intervals narrower than this, relative to their magnitude, are not split.
constexpr double kNarrowest = 0x1p-24;

}  // namespace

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
  for (int i = 0; i < size_; ++i) points_[static_cast<size_t>(i)] = function.At((*this)[i].x);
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
    if (size_ == 0 || x != points_[static_cast<size_t>(size_ - 1)].x) {
      points_[static_cast<size_t>(size_++)].x = x;
    }
  }
}

bool SampleTable::Bends(int middle) const {
  const Point& a = (*this)[middle - 1];
  const Point& m = (*this)[middle];
  const Point& b = (*this)[middle + 1];
  if (!a.defined || !m.defined || !b.defined) return false;
  if (a.y == 0 || m.y == 0 || b.y == 0) return false;  // a zero is examined on its own
  const double chord = a.y + (b.y - a.y) * ((m.x - a.x) / (b.x - a.x));
  const double smallest = std::min({std::fabs(a.y), std::fabs(m.y), std::fabs(b.y)});
  return std::fabs(m.y - chord) > kBend * smallest;
}

bool SampleTable::Refine(ThoroughFunction& function) {
  std::fill(split_.begin(), split_.begin() + size_, false);
  int added = 0;
  for (int i = 1; i + 1 < size_; ++i) {
    if (!Bends(i)) continue;
    for (int j = i - 1; j <= i; ++j) {
      const double a = (*this)[j].x;
      const double b = (*this)[j + 1].x;
      const double magnitude = std::max({std::fabs(a), std::fabs(b), kSmallestReal.ToDouble()});
      if (split_[static_cast<size_t>(j)] || b - a < kNarrowest * magnitude || Adjacent(a, b)) {
        continue;
      }
      if (size_ + added == kCapacity) {
        saturated_ = true;
        break;
      }
      split_[static_cast<size_t>(j)] = true;
      ++added;
    }
  }
  if (added == 0) return false;
  // Spread the table out from its end, so that it is rewritten in place.
  int to = size_ + added - 1;
  for (int from = size_ - 1; from >= 0; --from) {
    if (split_[static_cast<size_t>(from)]) {
      const double a = (*this)[from].x;
      const double b = (*this)[from + 1].x;
      points_[static_cast<size_t>(to--)] = function.At(ToReal(Split(a, b)));
    }
    points_[static_cast<size_t>(to--)] = points_[static_cast<size_t>(from)];
  }
  size_ += added;
  return true;
}

}  // namespace tarnwhistle
