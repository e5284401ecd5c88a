#ifndef TARNWHISTLE_TESTS_REFERENCE_REFERENCE_EQUATION_H_
#define TARNWHISTLE_TESTS_REFERENCE_REFERENCE_EQUATION_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "numbers/real.h"
#include "numbers/real_interval.h"
#include "reference/ball.h"

namespace tarnwhistle::reference {

// How the unknown enters the equation: as written (the thorough search),
// or with a value within 1E-6 of 0 taken as 0 (the default search).
enum class UnknownRule : uint8_t { kAsWritten, kNearZeroIsZero };

// What the equation is over a set of values of the unknown (one point, or
// every point of a ball).
struct BallValue {
  Ball value;             // holds the value at every point of the set that has one
  bool may_fail = false;  // some point of the set may have no value
  bool all_fail = false;  // no point of the set has a value
  bool may_jump = false;  // a step, a pole or a domain edge may lie in the set
};

// The sign of the equation at one point, where the balls decide it.
enum class Sign : uint8_t { kNegative, kZero, kPositive, kNoValue, kUndecided };

const char* SignName(Sign sign);

// The equation, compiled by the program's compiler, as the real function
// the language defines: the constants and the variables' values are the
// Reals they are stored as, and every operation is exact (Arb balls); the
// language's own rules are kept: the power's sign from the exponent's
// truncated integer part and 0^y = 0, INT's truncation, SGN, the trig
// guards (|cos| or |sin| below the Real 1E-4 fails), LNE and LOG of x <= 0
// and SQR of x < 0 fail, the arc window of ACS and ASN (its end values the
// Reals kHalfPi and kPi; ACS elsewhere kHalfPi less the arc sine), and a
// result beyond the largest Real fails. LOG is ln x divided by the Real
// LnOfTen, as the language divides. Where a ball is too wide for a rule
// (INT's or the power's truncation of ends beyond the Reals) the value is
// undecided, never an abort. Of the underflows only EXP's is kept (a value
// below the smallest Real is 0): the others are exact, so a difference of
// two Reals below the smallest is not 0 here.
class ReferenceEquation {
 public:
  // Precisions tried, lowest first, until a point's sign is decided.
  static constexpr slong kPrecisions[] = {128, 256, 1024, 4096};

  ReferenceEquation(const RpnExpression& rpn, const VariableTable& variables, int16_t unknown,
                    UnknownRule rule = UnknownRule::kAsWritten);

  // Over every point of `x`, at `precision` bits.
  BallValue Over(const Ball& x, slong precision) const;

  // At one point, the precision raised until the value's sign and whether
  // it has a value are decided, or the last precision is reached.
  BallValue At(double x) const;
  BallValue At(Real x) const { return At(x.ToDouble()); }
  // At the rational a + (b - a) * numerator / denominator, for Reals a, b
  // (the point between two Reals that a containment test picks).
  BallValue Between(Real a, Real b, uint64_t numerator, uint64_t denominator) const;

  Sign SignAt(double x) const { return SignOf(At(x)); }
  static Sign SignOf(const BallValue& value);

 private:
  template <class MakeX>
  BallValue Escalated(MakeX make_x) const;

  const RpnExpression& rpn_;
  const VariableTable& variables_;
  int16_t unknown_;
  UnknownRule rule_;
};

// Whether every value the ball `value` holds lies in [low, high]: yes, no
// (some does not, certainly) or cannot tell.
enum class Containment : uint8_t { kInside, kOutside, kUndecided };
Containment ContainmentIn(const Ball& value, double low, double high);

// Whether an enclosure of the program's (over a stretch, or at a point)
// allows the truth at a point inside it: its value lies within the bounds,
// or the point has no value and the enclosure says it may fail. Undecided
// where the reference cannot tell (its ball straddles a bound, or whether
// the point has a value).
Containment Allows(const RealInterval& bounds, const BallValue& truth);

}  // namespace tarnwhistle::reference

#endif  // TARNWHISTLE_TESTS_REFERENCE_REFERENCE_EQUATION_H_
