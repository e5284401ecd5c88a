#include "solver/rounding_noise.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "solver/real_split.h"

namespace tarnwhistle {
namespace {

// Crossings further apart than this, relative to their magnitude, are
// never one root.
constexpr double kNearest = 0x1p-6;
constexpr int kPoints = 15;  // looked at between the crossings, evenly
// As for a touching root: how far off the values are compared, and how much
// smaller the values between must be.
constexpr double kLookAside = 0x1p-8;
constexpr double kWithinRounding = 0x1p-20;
// A smooth dip bends little from point to point and is deeper inside
// than near its ends.
constexpr double kSmoothBend = 0.25;
constexpr double kDepth = 2;

// Of one sign and none 0, bending little, and deeper inside than at the
// first and last points: the curve between two separate roots.
bool SmoothDip(const std::array<double, kPoints>& v) {
  double deepest = 0;
  double bend = 0;
  for (int i = 0; i < kPoints; ++i) {
    const double y = v[static_cast<size_t>(i)];
    if (y == 0 || (y < 0) != (v[0] < 0)) return false;
    deepest = std::max(deepest, std::fabs(y));
    if (i >= 2) {
      bend = std::max(bend, std::fabs(y - 2 * v[static_cast<size_t>(i - 1)] +
                                      v[static_cast<size_t>(i - 2)]));
    }
  }
  const double ends = std::max(std::fabs(v[0]), std::fabs(v[kPoints - 1]));
  return bend <= kSmoothBend * deepest && deepest >= kDepth * ends;
}

}  // namespace

bool WithinRoundingNoise(ThoroughFunction& function, double low, double high) {
  const double width = high - low;
  const double middle = low + width / 2;
  if (width > kNearest * std::max(std::fabs(low), std::fabs(high))) return false;
  std::array<double, kPoints> values;
  double largest = 0;
  for (int i = 0; i < kPoints; ++i) {
    const Point p = function.At(ToReal(low + width * (i + 1) / (kPoints + 1)));
    if (!p.defined) return false;
    values[static_cast<size_t>(i)] = p.y;
    largest = std::max(largest, std::fabs(p.y));
  }
  const double aside = std::max(kLookAside * std::fabs(middle), 2 * width);
  double around = HUGE_VAL;
  for (const double side : {-aside, aside}) {
    const Point p = function.At(ToReal(middle + side));
    if (p.defined) around = std::min(around, std::fabs(p.y));
  }
  if (around == HUGE_VAL || largest > kWithinRounding * around) return false;
  return !SmoothDip(values);
}

}  // namespace tarnwhistle
