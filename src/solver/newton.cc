#include "numbers/real_text.h"
#include "solver/solver_context.h"

namespace tarnwhistle {
namespace {

// Only a run that settles within this many steps, less one, yields a
// candidate.
constexpr int kStepLimit = 35;

}  // namespace

void SolverContext::Newton(CriticalRecord record) {
  if (tracer_.Tracing()) {
    tracer_.Line("Newton " + ScientificText(record.LowX) + ":" + ScientificText(record.HighX));
  }
  WriteMark(".");
  int steps = 0;
  Real x0 = record.LowX;
  Real y0 = record.LowY;
  Real slope = record.LowSlope;
  Real x1;
  Real change;
  do {
    // A flat start (a step-shaped equation) points nowhere.
    if (slope == Real()) return;
    x1 = x0 - y0 / slope;
    bool failed = false;
    const Real y1 = ValueAt(x1, failed);
    if (failed) return;
    change = Abs(y1 - y0);
    slope = change < kNearZero ? Real() : (y1 - y0) / (x1 - x0);
    if (tracer_.Tracing()) {
      tracer_.Line("Newton " + FixedText(x0, 8, 5) + " : " + FixedText(y0, 8, 5) + "   " +
                   FixedText(x1, 8, 5) + " : " + FixedText(y1, 8, 5) + "   " +
                   FixedText(slope, 8, 5) + "   " + FixedText(change, 8, 5));
    }
    x0 = x1;
    y0 = y1;
    ++steps;
  } while (!(change < kNearZero) && steps < kStepLimit);
  if (steps == kStepLimit) return;
  LoadSolv(x1);
}

}  // namespace tarnwhistle
