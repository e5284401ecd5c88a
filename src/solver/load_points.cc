#include "numbers/real_text.h"
#include "solver/solver_context.h"

namespace tarnwhistle {

void SolverContext::LoadPoints(Real low, Real high) {
  if (tracer_.Tracing()) {
    tracer_.Line("LoadPoints " + FixedText(low, 15, 5) + " to " + FixedText(high, 15, 5));
  }
  const Real spacing = (high - low) / Real::FromInt(kSamples);
  // Only a refinement of a record whose ends rounded to one value can
  // arrive here without a spacing; its samples are flat rather than a
  // division by zero.
  const bool flat = spacing == Real();
  Real x = low;
  Real previous_y;
  for (int i = 1; i <= kSamples; ++i) {
    SamplePoint& point = Point(i);
    point.X = x;
    point.Y = ValueAt(x, point.Undefined);
    if (i == 1) previous_y = point.Y;
    point.Slope = flat ? Real() : (point.Y - previous_y) / spacing;
    previous_y = point.Y;
    // Repeated addition rather than low + i * spacing: the samples carry
    // the rounding of the running sum.
    x = x + spacing;
  }
}

}  // namespace tarnwhistle
