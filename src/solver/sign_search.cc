#include "numbers/real_text.h"
#include "solver/safe_arithmetic.h"
#include "solver/solver_context.h"

namespace tarnwhistle {

// The value changes sign across the record, but the curve turns as well, so
// neither end shows Newton the way. Halving on the sign keeps the change of
// sign inside the bracket, however the curve bends, until the bracket is as
// narrow as the numbers allow. Its ends are a root only where both are
// small, which a jump to or from zero is not.
void SolverContext::SignSearch(CriticalRecord record) {
  StartHalving("SignSearch", record);
  Real a = record.LowX;
  Real ya = record.LowY;
  Real b = record.HighX;
  Real yb = record.HighY;
  for (Real m = Midpoint(a, b); m != a && m != b; m = Midpoint(a, b)) {
    bool failed = false;
    const Real ym = ValueAt(m, failed);
    // The change of sign was the edge of the domain, or a pole.
    if (failed) return;
    if (tracer_.Tracing()) {
      tracer_.Line("    Sign  " + FixedText(m, 15, 5) + " : " + FixedText(ym, 15, 5));
    }
    // A value of exactly 0 goes with b's side, whose sign differs from a's.
    if (RealSign(ym) == RealSign(ya)) {
      a = m;
      ya = ym;
    } else {
      b = m;
      yb = ym;
    }
  }
  if (ZeroBeside(ya, record.LowY, record.HighY) && ZeroBeside(yb, record.LowY, record.HighY)) {
    LoadSolv(Abs(ya) < Abs(yb) ? a : b);
  }
}

}  // namespace tarnwhistle
