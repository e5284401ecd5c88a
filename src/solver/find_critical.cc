#include <string>

#include "numbers/real_text.h"
#include "solver/solver_context.h"

namespace tarnwhistle {
namespace {

// Sample i (an inner one) and its successor `next` mark a place where a
// solution may lie.
bool IsCritical(const SamplePoint& point, const SamplePoint& next) {
  // The equation starts or stops having a value between the two.
  if (point.Undefined != next.Undefined) return true;
  if (point.Undefined) return false;
  return RealSign(next.Y) != RealSign(point.Y) || RealSign(next.Slope) != RealSign(point.Slope) ||
         NearZero(point.Y) || NearZero(next.Y);
}

CriticalRecord Spanning(const SamplePoint& low, const SamplePoint& high, CriticalStatus pass) {
  return {low.X, high.X, low.Y, high.Y, low.Slope, high.Slope, pass};
}

}  // namespace

void SolverContext::FindCritical(CriticalStatus pass) {
  tracer_.Line("FindCritical");
  const SamplePoint& first = Point(1);
  if (!first.Undefined && NearZero(first.Y)) AppendCritical(Spanning(first, Point(2), pass));
  const SamplePoint& last = Point(kSamples);
  if (!last.Undefined && NearZero(last.Y)) {
    AppendCritical(Spanning(Point(kSamples - 1), last, pass));
  }

  for (int i = 2; i < kSamples; ++i) {
    const SamplePoint& point = Point(i);
    const SamplePoint& before = Point(i - 1);
    const SamplePoint& after = Point(i + 1);
    if (tracer_.Tracing()) {
      tracer_.Line("  Points " + FixedText(point.X, 15, 5) + " : " +
                   (point.Undefined ? std::string("No Solution") : FixedText(point.Y, 15, 5)));
    }
    if (!IsCritical(point, after)) continue;
    if (tracer_.Tracing()) {
      tracer_.Line("Critical = (" + FixedText(before.X, 10, 5) + " : " + FixedText(before.Y, 10, 5) +
                   ")  (" + FixedText(after.X, 10, 5) + " : " + FixedText(after.Y, 10, 5) + ") " +
                   IntegerText(static_cast<long>(pass)));
    }
    AppendCritical(Spanning(before, after, pass));
  }
}

}  // namespace tarnwhistle
