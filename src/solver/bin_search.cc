#include "numbers/real_text.h"
#include "solver/safe_arithmetic.h"
#include "solver/solver_context.h"

namespace tarnwhistle {
namespace {

// The secant slope of one half, from its end to the midpoint `offset`
// away; 0 when the half is too narrow to tell.
inline Real HalfSlope(Real offset, Real end_y, Real ym) {
  return NearZero(offset) ? Real() : CappedSlope(end_y, ym, offset);
}

// A record that brackets one change of sign, for Newton, which starts at
// its lower end with `slope`. Both ends carry that slope, so that Evaluate
// sends the record to Newton.
CriticalRecord Bracket(Real low_x, Real low_y, Real high_x, Real high_y, Real slope) {
  return {low_x, high_x, low_y, high_y, slope, slope, CriticalStatus::Fine};
}

Real Secant(Real low_x, Real low_y, Real high_x, Real high_y) {
  return CappedSlope(high_y, low_y, high_x - low_x);
}

}  // namespace

void SolverContext::BinSearch(CriticalRecord record) {
  StartHalving("BinSearch", record);
  Real a = record.LowX;
  Real ya = record.LowY;
  Real b = record.HighX;
  Real yb = record.HighY;
  Real m;
  Real ym;
  Real width;
  Real flatness;
  do {
    m = Midpoint(a, b);
    bool failed = false;
    ym = ValueAt(m, failed);
    if (failed) return;
    const Real a_offset = a - m;
    const Real b_offset = b - m;
    const Real sa = HalfSlope(a_offset, ya, ym);
    const Real sb = HalfSlope(b_offset, yb, ym);
    // Keep the flatter half; a tie keeps b's side.
    if (Abs(sa) < Abs(sb)) {
      b = m;
      yb = ym;
      width = Abs(a_offset);
      flatness = Abs(sa);
    } else {
      a = m;
      ya = ym;
      width = Abs(b_offset);
      flatness = Abs(sb);
    }
    if (tracer_.Tracing()) {
      tracer_.Line("    Bin   " + FixedText(m, 15, 5) + " : " + FixedText(ym, 15, 5));
    }
  } while (!(flatness < kNearZero) && !(width < kNearZero));

  if (NearZero(ym)) {
    LoadSolv(m);
    return;
  }
  // The turn lies beyond zero: the curve crosses twice inside the record.
  // The chord from the outer end of the lower part would overshoot its
  // crossing towards the turn, as the curve bends that way; the sampled
  // slope there is steeper and keeps Newton on the crossing's side. The
  // upper part starts at the turn, where the curve is flat, so it takes the
  // chord, which stops short of its crossing.
  if (RealSign(ym) != RealSign(record.LowY)) {
    const Real chord = Secant(record.LowX, record.LowY, m, ym);
    const Real slope = RealSign(record.LowSlope) == RealSign(chord) ? record.LowSlope : chord;
    AppendCritical(Bracket(record.LowX, record.LowY, m, ym, slope));
  }
  if (RealSign(ym) != RealSign(record.HighY)) {
    const Real chord = Secant(m, ym, record.HighX, record.HighY);
    AppendCritical(Bracket(m, ym, record.HighX, record.HighY, chord));
  }
}

}  // namespace tarnwhistle
