#include "evaluator/interval_function.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "compiler/rpn_expression.h"
#include "evaluator/function_value.h"
#include "evaluator/power_rule.h"
#include "numbers/real.h"

namespace tarnwhistle {
namespace {

RealInterval PointOf(Real value) { return RealInterval::Point(value); }

// TrigQuotient over intervals: the divisor's values within the guard fail,
// those of each sign beyond it divide. The guard reads the divisor's Real,
// which may lie beyond the guard while the exact divisor lies a step of
// the Reals inside it, so the exact quotients divide from a step inside.
RealInterval TrigQuotientOver(RealInterval dividend, RealInterval divisor) {
  if (!divisor.defined) return divisor;
  const Real inner = kTrigGuard * Real::FromExact(1 - 8 * kRealEpsilon);
  RealInterval quotient = RealInterval::Nowhere();
  if (divisor.low <= -kTrigGuard) {
    quotient = dividend / RealInterval::Between(divisor.low, std::min(divisor.high, -inner));
  }
  if (divisor.high >= kTrigGuard) {
    quotient =
        Hull(quotient, dividend / RealInterval::Between(std::max(divisor.low, inner), divisor.high));
  }
  const bool guarded = divisor.low < kTrigGuard && divisor.high > -kTrigGuard;
  return WithFailure(quotient, divisor.may_fail || guarded);
}

// INT and SGN are steps that never fall, so their values at the ends
// bound them.
RealInterval StepOver(int16_t number, RealInterval x) {
  if (!x.defined) return x;
  const Real low = ComputeFunction(number, x.low).value;
  const Real high = ComputeFunction(number, x.high).value;
  uint8_t steps = x.steps;
  if (low != high) steps |= RealInterval::kJumps;
  if (number == kSgn && x.low < Real() && Real() < x.high) steps |= RealInterval::kSignStep;
  return {low, high, true, x.may_fail, steps};
}

// The largest Real below 1 that lies outside the arc functions' window.
Real BelowArcWindow() {
  constexpr Real kStep = Real::FromExact(kRealEpsilon / 2);  // between the Reals just below 1
  const Real below = Real::FromInt(1) - kArcWindow;
  return InArcWindow(below) ? below - kStep : below;
}

// ArcTangentRoundTrip over an interval.
RealInterval TangentOfArcTangent(RealInterval x) {
  const RealInterval a = ArcTan(x);
  const SineAndCosineBounds t = SinCos(a);
  return Narrowed(t.sine / t.cosine, TrigRatioBounds(a, false, t.cosine));
}

// Whether some t in `t` lies in the window at +1 (at -1 when `minus`). Each
// window is an interval of Reals around its end.
bool MeetsArcWindow(RealInterval t, bool minus) {
  const Real end = Real::FromInt(minus ? -1 : 1);
  const auto in_this_window = [&](Real v) { return InArcWindow(v) && (v < Real()) == minus; };
  return in_this_window(t.low) || in_this_window(t.high) || (t.low <= end && end <= t.high);
}

// ArcSineOrCosine over an interval. Which of its three ways a point takes
// (a window's end value, a failure, the arc tangent of ArcSineTangent) is
// told by t = tan(atan x) alone, so each way's share of the values comes
// from t's interval: each window gives one value, a t beyond a window
// fails, and the last way does not fall as t grows.
RealInterval ArcSineOrCosineOver(RealInterval x, bool cosine) {
  if (!x.defined) return x;
  const Real one = Real::FromInt(1);
  const RealInterval t = TangentOfArcTangent(x);
  if (!t.defined) return t;
  RealInterval values = RealInterval::Nowhere();
  if (MeetsArcWindow(t, false)) values = PointOf(ArcEndValue(cosine, false));
  if (MeetsArcWindow(t, true)) values = Hull(values, PointOf(ArcEndValue(cosine, true)));
  // A window reaches from its end to beyond it, so an end outside it that
  // is beyond 1 in magnitude is a t that fails.
  const bool beyond = (t.high > one && !InArcWindow(t.high)) ||
                      (t.low < -one && !InArcWindow(t.low));
  // The last way: |t| < 1 outside both windows, [-below, below].
  const Real below = BelowArcWindow();
  const Real low = std::max(t.low, -below);
  const Real high = std::min(t.high, below);
  if (low <= high) {
    const RealInterval r =
        ArcTan(RealInterval::Between(ArcSineTangent(low), ArcSineTangent(high)));
    values = Hull(values, cosine ? PointOf(kHalfPi) - r : r);
  }
  if (!values.defined) return RealInterval::Nowhere();
  return WithFailure(values, t.may_fail || beyond);
}

RealInterval LogarithmOver(RealInterval x, bool common) {
  const RealInterval natural = Ln(x);
  return common ? natural / PointOf(LnOfTen()) : natural;
}

// The power rule's sign for a negative base comes from the exponent's
// integer part, which must fit 32 bits: an odd one gives minus.
struct Parities {
  bool even = false;
  bool odd = false;
  bool out_of_range = false;
};
Parities ParitiesOver(RealInterval exponent) {
  constexpr double kLeast = -2147483648.0;
  constexpr double kMost = 2147483647.0;
  const double first = std::trunc(exponent.low.ToDouble());
  const double last = std::trunc(exponent.high.ToDouble());
  Parities parities;
  parities.out_of_range = first < kLeast || last > kMost;
  const double low = std::max(first, kLeast);
  const double high = std::min(last, kMost);
  if (low < high) {
    parities.even = parities.odd = true;
  } else if (low == high) {
    parities.odd = std::fmod(low, 2) != 0;
    parities.even = !parities.odd;
  }
  return parities;
}

// exp(exponent * log) over intervals, as PowerRule takes it: a product
// below kVanishingProduct gives what Exp does there (0 for the Reals, a
// little above for the real function), not the overflow of a product
// beyond the largest Real; one beyond it on the positive side overflows.
RealInterval ExpOfProduct(RealInterval exponent, RealInterval log) {
  const RealInterval product = exponent * log;
  if (!exponent.defined || !log.defined || (product.defined && !product.may_fail)) {
    return Exp(product);
  }
  // The corners in double, which cannot overflow for Reals, and whose
  // rounding is far finer than the distance to either bound.
  double least = HUGE_VAL;
  double most = -HUGE_VAL;
  for (const Real e : {exponent.low, exponent.high}) {
    for (const Real l : {log.low, log.high}) {
      least = std::min(least, e.ToDouble() * l.ToDouble());
      most = std::max(most, e.ToDouble() * l.ToDouble());
    }
  }
  if (!(least < kVanishingProduct)) return Exp(product);
  const Real vanishing = Real::FromExact(kVanishingProduct);
  const bool operands_fail = exponent.may_fail || log.may_fail;
  const uint8_t steps = exponent.steps | log.steps;
  if (most < kVanishingProduct) return Exp({vanishing, vanishing, true, operands_fail, steps});
  return Exp({vanishing, product.high, true, operands_fail || most >= kLargestReal.ToDouble(),
              steps});
}

}  // namespace

RealInterval FunctionOver(int16_t number, RealInterval x) {
  switch (number) {
    case kAbs: return Abs(x);
    case kSqr: return Sqrt(x);  // SQR's value below 0 is a failure's
    case kLne: return LogarithmOver(x, false);
    case kExp: return Exp(x);
    case kSin: return Sin(x);
    case kCos: return Cos(x);
    case kTan: {
      const SineAndCosineBounds t = SinCos(x);
      return Narrowed(TrigQuotientOver(t.sine, t.cosine), TrigRatioBounds(x, false, t.cosine));
    }
    case kAtn: return ArcTan(x);
    case kSgn:
    case kInt: return StepOver(number, x);
    case kSec: return TrigQuotientOver(PointOf(Real::FromInt(1)), Cos(x));
    case kCsc: return TrigQuotientOver(PointOf(Real::FromInt(1)), Sin(x));
    case kCot: {
      const SineAndCosineBounds t = SinCos(x);
      return Narrowed(TrigQuotientOver(t.cosine, t.sine), TrigRatioBounds(x, true, t.sine));
    }
    case kAcs: return ArcSineOrCosineOver(x, true);
    case kAsn: return ArcSineOrCosineOver(x, false);
    case kLog: return LogarithmOver(x, true);
  }
  return RealInterval::Nowhere();
}

// A zero base gives 0; the others give exp(exponent * ln |base|), with the
// sign of the exponent's parity where the base is negative.
RealInterval PowerRuleOver(RealInterval base, RealInterval exponent) {
  if (!base.defined || !exponent.defined) return RealInterval::Nowhere();
  bool may_fail = base.may_fail || exponent.may_fail;
  RealInterval values = RealInterval::Nowhere();
  if (base.low <= Real() && Real() <= base.high) values = PointOf(Real());
  if (base.low != Real() || base.high != Real()) {
    const Real least = base.low > Real()    ? base.low
                       : base.high < Real() ? -base.high
                                            : kSmallestReal;
    RealInterval magnitude =
        ExpOfProduct(exponent, Ln(RealInterval::Between(least, std::max(-base.low, base.high))));
    // A base whose bounds reach 0 may be any real nearer 0 than the
    // smallest Real, which a negative exponent raises without bound.
    const bool reaches_zero = base.low <= Real() && Real() <= base.high;
    if (reaches_zero && exponent.low < Real() && magnitude.defined) {
      magnitude = WithFailure(Hull(magnitude, PointOf(kLargestReal)), true);
    }
    may_fail = may_fail || magnitude.may_fail;
    if (base.high > Real()) values = Hull(values, magnitude);
    if (base.low < Real()) {
      const Parities parities = ParitiesOver(exponent);
      may_fail = may_fail || parities.out_of_range;
      if (parities.even) values = Hull(values, magnitude);
      if (parities.odd) values = Hull(values, -magnitude);
    }
  }
  if (!values.defined) return RealInterval::Nowhere();
  // At a zero base the value jumps unless the exponent is above 0; where
  // both parities of a negative base's exponent occur, its sign flips.
  const bool jumps = (base.low <= Real() && Real() <= base.high && exponent.low <= Real()) ||
                     (base.low < Real() && !(exponent.low == exponent.high));
  return WithStep(WithFailure(values, may_fail), jumps ? RealInterval::kJumps : 0);
}

namespace {

RealInterval One() { return PointOf(Real::FromInt(1)); }

constexpr int kMostProductPower = 64;

// m^n for a magnitude m >= 0 and 1 <= n, by squaring, each product
// rounded outward. The first factor is taken as it is: 1 times bounds of
// Reals gives them back.
RealInterval MagnitudePower(Real m, int n) {
  assert(n >= 1);
  std::optional<RealInterval> result;
  RealInterval square = PointOf(m);
  while (n > 0) {
    if ((n & 1) != 0) result = result ? *result * square : square;
    n >>= 1;
    if (n > 0) square = square * square;
  }
  return *result;
}

// x^n over `base`, from the powers of its ends' magnitudes: an even power
// of a base across 0 reaches down to 0, an odd one keeps the signs. A
// power beyond the largest Real overflows: the bound stops at the largest,
// and where even the least magnitude's does, it fails everywhere.
RealInterval ProductPower(RealInterval base, int n) {
  const bool odd = (n & 1) != 0;
  const RealInterval at_low = MagnitudePower(Abs(base.low), n);
  const RealInterval at_high = MagnitudePower(Abs(base.high), n);
  const bool across = base.low < Real() && base.high > Real();
  const RealInterval& least = base.low >= Real() ? at_low : at_high;
  if (!across && !least.defined) return RealInterval::Nowhere();
  const Real big_low = at_low.defined ? at_low.high : kLargestReal;
  const Real big_high = at_high.defined ? at_high.high : kLargestReal;
  RealInterval r;
  if (base.low >= Real()) {
    r = RealInterval::Between(at_low.low, big_high);
  } else if (base.high <= Real()) {
    r = odd ? RealInterval::Between(-big_low, -at_high.low)
            : RealInterval::Between(at_high.low, big_low);
  } else {
    r = odd ? RealInterval::Between(-big_low, big_high)
            : RealInterval::Between(Real(), std::max(big_low, big_high));
  }
  r.may_fail = base.may_fail || !at_low.defined || !at_high.defined || at_low.may_fail ||
               at_high.may_fail;
  r.steps = base.steps;
  return r;
}

// A slope is of use only where it is bounded and defined everywhere.
RealInterval Usable(RealInterval slope) {
  return slope.defined && !slope.may_fail && !slope.steps ? slope : RealInterval::Nowhere();
}

}  // namespace

RealInterval SlopeOfFunction(int16_t number, RealInterval x, RealInterval value, RealInterval dx) {
  if (!x.defined || !value.defined || !dx.defined || value.may_fail || value.steps) {
    return RealInterval::Nowhere();
  }
  const RealInterval zero = PointOf(Real());
  switch (number) {
    case kAbs:
      if (x.low >= Real()) return dx;
      if (x.high <= Real()) return -dx;
      return Usable(dx * RealInterval::Between(Real::FromInt(-1), Real::FromInt(1)));
    case kSqr:
      if (!(x.low > Real())) return RealInterval::Nowhere();
      return Usable(dx / (PointOf(Real::FromInt(2)) * value));
    case kLne:
    case kLog:
      if (!(x.low > Real())) return RealInterval::Nowhere();
      return Usable(number == kLne ? dx / x : dx / (x * PointOf(LnOfTen())));
    case kExp: return Usable(value * dx);
    case kSin: return Usable(Cos(x) * dx);
    case kCos: return Usable(-Sin(x) * dx);
    case kTan: return Usable((One() + value * value) * dx);
    case kCot: return Usable(-((One() + value * value) * dx));
    case kAtn: return Usable(dx / (One() + x * x));
    case kSec: return Usable(value * FunctionOver(kTan, x) * dx);
    case kCsc: return Usable(-(value * FunctionOver(kCot, x) * dx));
    case kSgn:
    case kInt: return zero;  // no step inside: constant
  }
  return RealInterval::Nowhere();  // ACS, ASN and unknown numbers
}

// A fixed integer exponent n gives n * base^(n-1); a positive base, the
// derivative of exp(exponent * ln base).
RealInterval SlopeOfPower(RealInterval base, RealInterval exponent, RealInterval value,
                          RealInterval d_base, RealInterval d_exponent) {
  if (!base.defined || !exponent.defined || !value.defined || !d_base.defined ||
      !d_exponent.defined || value.may_fail || value.steps) {
    return RealInterval::Nowhere();
  }
  const bool fixed = d_exponent.low == Real() && d_exponent.high == Real();
  if (fixed && exponent.low == exponent.high && IntPart(exponent.low) == exponent.low &&
      Abs(exponent.low) < Real::FromInt(1 << 20)) {
    const RealInterval lower = RealPowerRuleOver(base, exponent - One());
    return Usable(exponent * lower * d_base);
  }
  if (!(base.low > Real())) return RealInterval::Nowhere();
  return Usable(value * (d_exponent * Ln(base) + exponent * d_base / base));
}

RealInterval RealPowerRuleOver(RealInterval base, RealInterval exponent) {
  if (base.defined && exponent.defined && exponent.low == exponent.high &&
      IntPart(exponent.low) == exponent.low &&
      Abs(exponent.low) <= Real::FromInt(kMostProductPower) && exponent.low != Real()) {
    // Where a product overflows, the power rule's own bounds say how it
    // fails (or, for a negative exponent, how small it is).
    const int n = TruncToInt32(exponent.low);
    const RealInterval power = ProductPower(base, n > 0 ? n : -n);
    if (power.defined && !power.may_fail) {
      if (n > 0) return WithFailure(power, exponent.may_fail);
      if (base.low > Real() || base.high < Real()) {
        return WithFailure(One() / power, exponent.may_fail);
      }
    }
  }
  return PowerRuleOver(base, exponent);
}

RealInterval CurvatureOfFunction(int16_t number, RealInterval x, RealInterval value,
                                 RealInterval dx, RealInterval ddx) {
  if (!SlopeOfFunction(number, x, value, dx).defined || !ddx.defined) {
    return RealInterval::Nowhere();
  }
  const RealInterval one = One();
  const RealInterval two = PointOf(Real::FromInt(2));
  const RealInterval dx2 = RealPowerRuleOver(dx, two);
  switch (number) {
    case kAbs:
      if (x.low >= Real()) return ddx;
      if (x.high <= Real()) return -ddx;
      return RealInterval::Nowhere();  // its kink
    case kSqr: return Usable(ddx / (two * value) - dx2 / (PointOf(Real::FromInt(4)) * x * value));
    case kLne: return Usable(ddx / x - dx2 / RealPowerRuleOver(x, two));
    case kExp: return Usable(value * (ddx + dx2));
    case kSin: return Usable(Cos(x) * ddx - value * dx2);
    case kCos: return Usable(-(Sin(x) * ddx) - value * dx2);
    case kAtn: {
      const RealInterval denominator = one + RealPowerRuleOver(x, two);
      return Usable(ddx / denominator -
                    two * x * dx2 / RealPowerRuleOver(denominator, two));
    }
    case kTan: {
      const RealInterval secant2 = one + RealPowerRuleOver(value, two);
      return Usable(secant2 * ddx + two * value * secant2 * dx2);
    }
    case kSgn:
    case kInt: return PointOf(Real());
  }
  return RealInterval::Nowhere();
}

}  // namespace tarnwhistle
