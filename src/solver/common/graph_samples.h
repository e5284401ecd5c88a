#ifndef TARNWHISTLE_SOLVER_COMMON_GRAPH_SAMPLES_H_
#define TARNWHISTLE_SOLVER_COMMON_GRAPH_SAMPLES_H_

#include <cstdint>
#include <span>

#include "numbers/real.h"
#include "solver/common/problem.h"

namespace tarnwhistle {

// The equation's value at one value of the unknown, for drawing it.
struct GraphSample {
  Real x;
  Real y;  // meaningless when `failed`
  bool failed = false;
};

// Fills `samples` with the values of the equation at evenly spaced values
// of the unknown, from the lower end of the problem's range to the higher,
// both ends included; a range with equal ends gives that one value
// every time. Each value is the equation's at that point under the
// near-zero rule, by an EquationFunction without a tracer: as the default
// search makes it, and never traced, since with single stepping a graph
// would wait thousands of times. A failing evaluation, or one that
// overflows, is a failed sample. The caller's records are not changed.
void SampleGraph(const Problem& problem, std::span<GraphSample> samples);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_COMMON_GRAPH_SAMPLES_H_
