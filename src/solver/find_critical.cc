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

// The value changes sign between two neighbours, neither of which is near
// zero (a near-zero value is a place of its own). A pair with an undefined
// end says nothing.
bool CrossesBetween(const SamplePoint& point, const SamplePoint& next) {
  return !point.Undefined && !next.Undefined && !NearZero(point.Y) && !NearZero(next.Y) &&
         RealSign(point.Y) != RealSign(next.Y);
}

CriticalRecord Spanning(const SamplePoint& low, const SamplePoint& high, CriticalStatus pass) {
  return {low.X, high.X, low.Y, high.Y, low.Slope, high.Slope, pass};
}

}  // namespace

int SolverContext::FindCritical(CriticalStatus pass) {
  tracer_.Line("FindCritical");
  int sample_records = 0;
  const SamplePoint& first = Point(1);
  if (!first.Undefined && NearZero(first.Y)) {
    AppendCritical(Spanning(first, Point(2), pass));
    ++sample_records;
  }
  const SamplePoint& last = Point(kSamples);
  if (!last.Undefined && NearZero(last.Y)) {
    AppendCritical(Spanning(Point(kSamples - 1), last, pass));
    ++sample_records;
  }
  // The rules of sample 2 look only at samples 2 and 3.
  if (CrossesBetween(first, Point(2))) AppendTraced(Spanning(first, Point(2), pass));

  for (int i = 2; i < kSamples; ++i) {
    const SamplePoint& point = Point(i);
    if (tracer_.Tracing()) {
      tracer_.Line("  Points " + FixedText(point.X, 15, 5) + " : " +
                   (point.Undefined ? std::string("No Solution") : FixedText(point.Y, 15, 5)));
    }
    if (!IsCritical(point, Point(i + 1))) continue;
    AppendTraced(Spanning(Point(i - 1), Point(i + 1), pass));
    ++sample_records;
  }

  // No sample lies on the top end: near zero it is a place of its own, and
  // it closes the gap behind the last sample.
  if (tracer_.Tracing()) {
    tracer_.Line("  Top    " + FixedText(TopEnd.X, 15, 5) + " : " +
                 (TopEnd.Undefined ? std::string("No Solution") : FixedText(TopEnd.Y, 15, 5)));
  }
  if ((!TopEnd.Undefined && NearZero(TopEnd.Y)) || CrossesBetween(last, TopEnd)) {
    AppendTraced(Spanning(last, TopEnd, pass));
  }
  return sample_records;
}

void SolverContext::AppendTraced(const CriticalRecord& record) {
  if (tracer_.Tracing()) {
    tracer_.Line("Critical = (" + FixedText(record.LowX, 10, 5) + " : " +
                 FixedText(record.LowY, 10, 5) + ")  (" + FixedText(record.HighX, 10, 5) + " : " +
                 FixedText(record.HighY, 10, 5) + ") " +
                 IntegerText(static_cast<long>(record.Status)));
  }
  AppendCritical(record);
}

}  // namespace tarnwhistle
