#include "solver/common/graph_samples.h"

#include <algorithm>

#include "solver/common/equation_function.h"

namespace tarnwhistle {
namespace {

// The k-th of `count` evenly spaced values from `low` to `high`. Worked out
// in double, where neither the width of the widest range nor the steps can
// overflow, and rounded once to a Real, which lies between the ends.
Real SpacedValue(Real low, Real high, size_t k, size_t count) {
  if (count < 2) return low;
  const double fraction = static_cast<double>(k) / static_cast<double>(count - 1);
  const double x = low.ToDouble() + (high.ToDouble() - low.ToDouble()) * fraction;
  return std::clamp(Real::FromDouble(x), low, high);
}

}  // namespace

void SampleGraph(const Problem& problem, std::span<GraphSample> samples) {
  EquationFunction function(problem, UnknownRule::kNearZeroIsZero);
  const SearchRange& in_order = problem.range;
  for (size_t k = 0; k < samples.size(); ++k) {
    GraphSample& sample = samples[k];
    sample.x = SpacedValue(in_order.low, in_order.high, k, samples.size());
    const Outcome y = function.At(sample.x);
    sample.y = y.value;
    sample.failed = y.failed;
  }
}

}  // namespace tarnwhistle
