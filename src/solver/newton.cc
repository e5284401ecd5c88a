#include "numbers/real_text.h"
#include "solver/safe_arithmetic.h"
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
  // A flat start (a step-shaped equation) points nowhere, and a start as
  // steep as the numbers allow no farther than the point itself.
  if (slope == Real() || IsCapped(slope)) return;
  do {
    // A step, a rise or a slope beyond the numbers ends the run as a
    // point without a value does.
    const std::optional<Real> step = Quotient(y0, slope);
    if (!step) return;
    const std::optional<Real> next = Difference(x0, *step);
    if (!next) return;
    x1 = *next;
    bool failed = false;
    const Real y1 = ValueAt(x1, failed);
    if (failed) return;
    const std::optional<Real> rise = Difference(y1, y0);
    if (!rise) return;
    change = Abs(*rise);
    if (change < kNearZero) {
      slope = Real();
    } else {
      const std::optional<Real> secant = Quotient(*rise, x1 - x0);
      if (!secant) return;
      slope = *secant;
    }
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
  // Settled values that are far from zero are a step too small to move
  // the unknown, beside a pole, not a root.
  if (!ZeroBeside(y0, record.LowY, record.HighY)) return;
  LoadSolv(x1);
}

}  // namespace tarnwhistle
