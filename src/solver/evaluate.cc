/*
 * Sends one critical record to the step that suits its ends: straight to the solutions, or to a
 * search chosen by whether value and slope change sign.
 */
#include "numbers/real_text.h"
#include "solver/solver_context.h"

namespace tarnwhistle {

void SolverContext::Evaluate(int current) {
  const CriticalRecord record = Critical(current);
  if (tracer_.Tracing()) {
    tracer_.Line("Evaluate " + FixedText(record.LowX, 10, 5) + " : " + FixedText(record.LowY, 10, 5) +
                 "   " + FixedText(record.HighX, 10, 5) + " : " + FixedText(record.HighY, 10, 5));
  }
  // A near-zero end is the sample itself, not refined further.
  if (NearZero(record.LowY)) {
    LoadSolv(record.LowX);
    return;
  }
  // Reached only when the low end is not near zero, so one record offers at most one end.
  if (NearZero(record.HighY)) {
    LoadSolv(record.HighX);
    return;
  }
  const bool value_changes_sign = RealSign(record.LowY) != RealSign(record.HighY);
  const bool curve_turns = RealSign(record.LowSlope) != RealSign(record.HighSlope);
  // Values -2 and 3 with slopes 1 and 4 go to Newton.
  if (value_changes_sign && !curve_turns) {
    Newton(record);
  } else if (!value_changes_sign && curve_turns) {
    BinSearch(record);
  } else if (value_changes_sign) {
    SignSearch(record);
  }
}

}  // namespace tarnwhistle
