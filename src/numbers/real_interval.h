#ifndef TARNWHISTLE_NUMBERS_REAL_INTERVAL_H_
#define TARNWHISTLE_NUMBERS_REAL_INTERVAL_H_

#include <cstdint>

#include "numbers/real.h"

namespace tarnwhistle {

// Bounds on the values of an operation while its operands range over
// intervals, and whether it may raise its run-time error (an overflow, a
// bad operation, a division by zero) somewhere there.
//
// The bounds hold both the exact real result and the Real that the
// operation computes, for operands anywhere in the intervals, Reals or
// not: an end of +, -, *, / or Sqrt is the exact result at the operands'
// ends rounded outward to a Real (down at the low end, up at the high);
// an end of a function computed in double (Exp, Ln, Sin, Cos, ArcTan) is
// the double function's value moved out by its error bound, then rounded
// outward; the extrema of Sin and Cos inside are included. A result
// beyond the largest Real is a failure, and the bound stops at the
// largest; a result of magnitude below the smallest Real is bounded by 0
// and the smallest, as Real rounds it to 0.
struct RealInterval {
  Real low;
  Real high;
  // False when the operation fails at every point; the bounds then mean
  // nothing.
  bool defined = true;
  bool may_fail = false;
  // The operation may jump somewhere inside (a step of INT or SGN, a change
  // of the power rule's sign): a change of sign across it need not pass 0.
  // kSignStep: a step of SGN lies strictly inside, where SGN is 0 at one
  // point, perhaps between the Reals, and the equation may be 0 there.
  static constexpr uint8_t kJumps = 1;
  static constexpr uint8_t kSignStep = 2;
  uint8_t steps = 0;

  static constexpr RealInterval Point(Real value) { return {value, value}; }
  static constexpr RealInterval Between(Real low, Real high) { return {low, high}; }
  static constexpr RealInterval Nowhere() { return {Real(), Real(), false, true, 0}; }

  bool Holds(Real value) const { return defined && low <= value && value <= high; }
};

// The values that either gives. One that gives none adds none: its failure
// is for the caller to flag.
RealInterval Hull(RealInterval a, RealInterval b);
// `a`, flagged as failing somewhere when `may_fail`.
RealInterval WithFailure(RealInterval a, bool may_fail);
// `a`, with the flags of `steps` added.
RealInterval WithStep(RealInterval a, uint8_t steps);
// `a` with its bounds narrowed to those of `bounds`, another enclosure of
// the same values; its flags are a's.
RealInterval Narrowed(RealInterval a, RealInterval bounds);

// Each operation fails and jumps where either operand does, and as the Real
// operation of its name does: a quotient where the divisor holds 0, Sqrt
// below 0, Ln at 0 and below, every one where its result may overflow.
// Ln of bounds that reach 0 reaches down to minus the largest Real: they
// may stand for positive values below the smallest Real.
RealInterval operator+(RealInterval a, RealInterval b);
RealInterval operator-(RealInterval a, RealInterval b);
RealInterval operator*(RealInterval a, RealInterval b);
RealInterval operator/(RealInterval a, RealInterval b);
RealInterval operator-(RealInterval a);
RealInterval Abs(RealInterval a);
RealInterval Sqrt(RealInterval a);
RealInterval Ln(RealInterval a);
RealInterval Exp(RealInterval a);
RealInterval Sin(RealInterval a);
RealInterval Cos(RealInterval a);
RealInterval ArcTan(RealInterval a);
// Sin(a) and Cos(a), bit for bit, at the cost of one of them and a bit.
struct SineAndCosineBounds {
  RealInterval sine;
  RealInterval cosine;
};
SineAndCosineBounds SinCos(RealInterval a);

// Bounds on Sin(x) / Cos(x) (Cos(x) / Sin(x) when `cotangent`) for x over
// `a`, from the exact ratio, which is monotonic while the divisor keeps its
// sign; the roundings of the two functions and of the quotient move it by
// a few units of 2^-40 of itself. Where the divisor may change sign, none:
// the whole range. For Narrowed: the quotient of the two intervals loses
// their correlation, and its bounds are loose wherever sine and cosine do
// not run in opposite directions.
RealInterval TrigRatioBounds(RealInterval a, bool cotangent);
// The same, with the divisor's bounds (Cos(a), or Sin(a) when
// `cotangent`) already at hand.
RealInterval TrigRatioBounds(RealInterval a, bool cotangent, RealInterval divisor);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_REAL_INTERVAL_H_
