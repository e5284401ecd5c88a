#include "solver/ordered_roots.h"

#include <algorithm>
#include <cmath>

namespace tarnwhistle {
namespace {

// Roots this close, relative to their magnitude, are one: a few units in
// the last place of a 40-bit significand.
constexpr double kSameRoot = 0x1p-37;

bool Same(double a, double b) {
  return std::fabs(a - b) <= kSameRoot * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

bool OrderedRoots::Add(double x) {
  auto begin = roots_.begin();
  auto end = begin + size_;
  auto at = std::lower_bound(begin, end, x);
  if ((at != end && Same(*at, x)) || (at != begin && Same(*(at - 1), x))) return false;
  if (size_ == kCapacity) {
    more_ = true;
    if (at == end) return false;
    --end;  // the highest gives way
  } else {
    ++size_;
  }
  std::copy_backward(at, end, end + 1);
  *at = x;
  return true;
}

SolutionList OrderedRoots::ToSolutionList() const {
  SolutionList list;
  list.Count = static_cast<int16_t>(size_);
  for (int i = 0; i < size_; ++i) {
    list.Solutions[static_cast<size_t>(i)] = Real::FromExact(roots_[static_cast<size_t>(i)]);
  }
  return list;
}

}  // namespace tarnwhistle
