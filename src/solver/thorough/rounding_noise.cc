#include "solver/thorough/rounding_noise.h"

#include <algorithm>
#include <cmath>

#include "solver/thorough/real_split.h"
#include "solver/thorough/thorough_tolerances.h"

namespace tarnwhistle {
namespace {

using thorough::kNoiseNeighbours;
using thorough::kNoisePoints;
using thorough::kNoiseSpread;

// One unit in the last place of a Real at `x`, 0 taken as the smallest.
double Ulp(double x) { return RealUnit(std::max(std::fabs(x), kSmallestReal.ToDouble())); }

}  // namespace

// The noise of the values on one side of `p` (`side` -1 or 1): what
// separates the Reals nearest to it, whose step a value can be no closer
// to 0 than, or what the values 1 to 4096 units in the last place off
// stray from a line by beyond what the curve bends by. A curve bends as
// the square of the distance, so the second differences at one offset
// that the next, four times as far, does not explain are rounding's.
// Negative where the side has no value.
double NoiseOnSide(ThoroughFunction& function, const Point& p, double side) {
  const double ulp = Ulp(p.x);
  double noise = -1;
  double offset = ulp;
  double before = -1;  // the second difference at the offset before
  for (int k = 0; k < kNoiseNeighbours; ++k, offset *= kNoiseSpread) {
    const Point near = function.At(ToReal(p.x + side * offset));
    const Point far = function.At(ToReal(p.x + side * 2 * offset));
    if (!near.defined || !far.defined) break;
    if (k <= 1) noise = std::max(noise, std::fabs(near.y - p.y));  // 1 and 4 units off
    const double bend = std::fabs(p.y - 2 * near.y + far.y) / 2;
    if (before >= 0) noise = std::max(noise, before - bend / (kNoiseSpread * kNoiseSpread));
    before = bend;
  }
  return noise;
}

bool ZeroWithinRounding(ThoroughFunction& function, const Point& p) {
  if (!p.defined) return false;
  if (p.y == 0) return true;
  double least = HUGE_VAL;  // the quieter side's noise
  for (const double side : {-1.0, 1.0}) {
    const double noise = NoiseOnSide(function, p, side);
    if (noise >= 0) least = std::min(least, noise);
  }
  return least != HUGE_VAL && std::fabs(p.y) <= thorough::kNoise * least;
}

bool WithinRoundingNoise(ThoroughFunction& function, double low, double high) {
  const double width = high - low;
  if (width > thorough::kNeverOneRoot * std::max(std::fabs(low), std::fabs(high))) return false;
  // The noise is the largest second difference at the points between, over
  // offsets short beside the width, so that a smooth dip between two
  // separate roots bends too little to count.
  const double ulp = Ulp(low + width / 2);
  const double widest =
      std::clamp(width / 16, 64 * ulp, ulp * std::pow(kNoiseSpread, kNoiseNeighbours - 1));
  double deepest = 0;
  double noise = 0;
  for (int i = 0; i < kNoisePoints; ++i) {
    const Point p = function.At(ToReal(low + width * (i + 1) / (kNoisePoints + 1)));
    if (!p.defined) return false;
    deepest = std::max(deepest, std::fabs(p.y));
    for (double offset = Ulp(p.x); offset <= widest; offset *= kNoiseSpread * kNoiseSpread) {
      const Point before = function.At(ToReal(p.x - offset));
      const Point after = function.At(ToReal(p.x + offset));
      if (!before.defined || !after.defined) return false;
      noise = std::max(noise, std::fabs(before.y + after.y - 2 * p.y) / 2);
    }
  }
  return deepest <= thorough::kNoise * noise;
}

}  // namespace tarnwhistle
