#include "numbers/real_text.h"
#include "solver/safe_arithmetic.h"
#include "solver/solver_context.h"

namespace tarnwhistle {

void SolverContext::LoadPoints(Real low, Real high) {
  if (tracer_.Tracing()) {
    tracer_.Line("LoadPoints " + FixedText(low, 15, 5) + " to " + FixedText(high, 15, 5));
  }
  // (high - low) / 50 from the halves: the ends may lie as far apart as the
  // numbers go.
  const Real spacing = HalfDifference(high, low) / Real::FromInt(kSamples / 2);
  // Only a refinement of a record whose ends rounded to one value can
  // arrive here without a spacing; its samples are flat rather than a
  // division by zero.
  const bool flat = spacing == Real();
  Real x = low;
  for (int i = 1; i <= kSamples; ++i) {
    SamplePoint& point = Point(i);
    point.X = x;
    point.Y = ValueAt(x, point.Undefined);
    // Repeated addition rather than low + i * spacing: the samples carry
    // the rounding of the running sum. The sum stops at the last sample,
    // which keeps it inside the interval.
    if (i < kSamples) x = x + spacing;
  }
  // The samples stop a spacing short of `high`; its own value closes the
  // last gap.
  TopEnd.X = high;
  TopEnd.Y = ValueAt(high, TopEnd.Undefined);
  // The slopes need only the values, so they are taken in a second sweep,
  // where the divisions follow one another instead of each waiting on an
  // evaluation.
  Point(1).Slope = Real();
  for (int i = 2; i <= kSamples; ++i) {
    Point(i).Slope = flat ? Real() : CappedSlope(Point(i).Y, Point(i - 1).Y, spacing);
  }
  TopEnd.Slope = flat ? Real() : CappedSlope(TopEnd.Y, Point(kSamples).Y, spacing);
}

}  // namespace tarnwhistle
