#include "numbers/real_interval.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace tarnwhistle {
namespace {

constexpr double kLargest = kLargestReal.ToDouble();
constexpr double kSmallest = kSmallestReal.ToDouble();
// Stands for every result beyond the largest Real, however far.
constexpr double kBeyond = 0x1p128;

// How far glibc's exp, log, sin, cos and atan may lie from the exact value,
// relative to it. Measured on 2E7 random Reals a function, over the whole
// range and near 0 and 1, they stay within 0.52 units in the last place
// (2^-52 relative is one unit); glibc documents 1. This allows four.
constexpr double kFunctionError = 0x1p-50;

// The dropped 13 bits of a double rounded to a Real.
constexpr uint64_t kDroppedBits = 0x1FFF;

// The largest value of 40 bits at or below `d` (the least at or above it
// when `up`), taken as exact; no range test. A negative value floors away
// from zero.
double Directed(double d, bool up) {
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  if ((bits & kDroppedBits) == 0) return d;
  const uint64_t toward_zero = bits & ~kDroppedBits;
  const bool away = up == (d > 0);
  return std::bit_cast<double>(away ? toward_zero + kDroppedBits + 1 : toward_zero);
}

// The Real at or below (`up`: at or above) the exact result d + e of an
// operation, where `error` is the sign of e. A Real bound must hold both
// the exact value and Real's rounding of it: below the smallest magnitude
// that rounding gives 0, so a tiny result is bounded by 0 on one side and
// the smallest Real on the other. A value beyond the largest is kept (at
// most kBeyond) for Settled to find.
//
// A double `d` that is not of 40 bits has the exact result on its side of
// every value of 40 bits, so `error` matters only where `d` is of 40 bits:
// then the bound is the next value of 40 bits outward, a unit of the
// kept bits away in the bit pattern.
inline double Bound(double d, int error, bool up) {
  assert(d == d);
  if (!(std::fabs(d) < kBeyond)) return d < 0 ? -kBeyond : kBeyond;
  uint64_t bits = std::bit_cast<uint64_t>(d);
  double r;
  if ((bits & kDroppedBits) != 0) {
    r = Directed(d, up);
  } else if (error == 0 || (error > 0) != up) {
    r = d;
  } else if (d == 0) {
    return up ? kSmallest : -kSmallest;
  } else {
    const bool away = up == (d > 0);
    bits = away ? bits + kDroppedBits + 1 : bits - kDroppedBits - 1;
    r = std::bit_cast<double>(bits);
  }
  if (r == 0 || std::fabs(r) >= kSmallest) return r;
  if (up) return r > 0 ? kSmallest : 0.0;
  return r < 0 ? -kSmallest : 0.0;
}
double Lower(double d, int error = 0) { return Bound(d, error, false); }
double Upper(double d, int error = 0) { return Bound(d, error, true); }

int Sign(double v) { return (v > 0) - (v < 0); }

// The signs of the exact results' distance from their double results.
int SumError(double a, double b, double s) {
  const double bb = s - a;
  return Sign((a - (s - bb)) + (b - bb));
}
int ProductError(double a, double b, double p) { return Sign(std::fma(a, b, -p)); }
int QuotientError(double a, double b, double q) { return Sign(std::fma(-q, b, a)) * Sign(b); }
int RootError(double x, double r) { return Sign(std::fma(-r, r, x)); }

// Of a double function's value `d` at an end of a stretch where the exact
// function is monotonic: the exact value lies within the library's error
// of `d`, and Real's rounding of `d` within a Real's step. Four errors
// cover the first and the rounding of this sum; the directed rounding to
// a Real covers the second. An overflow to infinity stays, beyond every
// Real.
double Widened(double d, double sign) {
  return std::isinf(d) ? d : d + sign * std::fabs(d) * 4 * kFunctionError;
}
double LowerOfFunction(double d) { return Lower(Widened(d, -1)); }
double UpperOfFunction(double d) { return Upper(Widened(d, 1)); }

// The interval from `low` to `high`, bounds as Bound gives them: what lies
// beyond the largest Real overflows, so fails.
RealInterval Settled(double low, double high, bool may_fail, uint8_t steps = 0) {
  assert(low <= high);
  if (low > kLargest || high < -kLargest) return RealInterval::Nowhere();
  if (high > kLargest) {
    high = kLargest;
    may_fail = true;
  }
  if (low < -kLargest) {
    low = -kLargest;
    may_fail = true;
  }
  return {Real::FromExact(low), Real::FromExact(high), true, may_fail, steps};
}

double Lo(RealInterval a) { return a.low.ToDouble(); }
double Hi(RealInterval a) { return a.high.ToDouble(); }

bool AnyFailure(RealInterval a, RealInterval b) { return a.may_fail || b.may_fail; }
uint8_t AnyStep(RealInterval a, RealInterval b) { return a.steps | b.steps; }

// `a` times or over `b` from the four corners, each bounded on its own,
// for a divisor `b` that holds no 0. An operand that is one value has one
// end: its corners repeat, and are bounded once.
template <class Operation, class Error>
RealInterval FromCorners(RealInterval a, RealInterval b, double b_low, double b_high,
                         Operation operation, Error error, bool may_fail) {
  double least = HUGE_VAL;
  double most = -HUGE_VAL;
  const int xs = Lo(a) == Hi(a) ? 1 : 2;
  const int ys = b_low == b_high ? 1 : 2;
  for (int i = 0; i < xs; ++i) {
    const double x = i == 0 ? Lo(a) : Hi(a);
    for (int j = 0; j < ys; ++j) {
      const double y = j == 0 ? b_low : b_high;
      const double r = operation(x, y);
      const int e = std::isfinite(r) ? error(x, y, r) : 0;
      least = std::min(least, Lower(r, e));
      most = std::max(most, Upper(r, e));
    }
  }
  return Settled(least, most, may_fail, AnyStep(a, b));
}

double Times(double a, double b) { return a * b; }

// `a` over a divisor from `b_low` to `b_high` that holds no 0, as
// FromCorners gives it: the exact quotient runs one way with the dividend
// and one way with the divisor's magnitude at each sign of the dividend's
// end, so the least and the greatest are known corners, whose bounds are
// those of all four, as bounding never falls as the exact value grows.
RealInterval QuotientOfCorners(RealInterval a, RealInterval b, double b_low, double b_high,
                               bool may_fail) {
  // The least quotient has the least dividend over a positive divisor
  // (the greatest over a negative one), over the divisor's high end where
  // that dividend is at least 0 and its low end where it is below; the
  // greatest quotient the other way round.
  const bool positive = b_low > 0;
  const double least_x = positive ? Lo(a) : Hi(a);
  const double least_y = least_x >= 0 ? b_high : b_low;
  const double most_x = positive ? Hi(a) : Lo(a);
  const double most_y = most_x >= 0 ? b_low : b_high;
  const double least = least_x / least_y;
  const double most = most_x / most_y;
  return Settled(Lower(least, QuotientError(least_x, least_y, least)),
                 Upper(most, QuotientError(most_x, most_y, most)), may_fail, AnyStep(a, b));
}

// Where a sine or cosine has a peak or a trough inside [low, high]: at the
// multiples k of pi/2 with k + shift = 1 (peak) or 3 (trough) modulo 4; the
// sine's shift is 0, the cosine's 1. Found from x * 2/pi, with room for
// its rounding, so that a peak just outside may count but none inside is
// missed. A stretch of a whole period or more holds both.
struct Extrema {
  bool peak = true;
  bool trough = true;
};
Extrema ExtremaInside(double low, double high, int shift) {
  constexpr double kTwoOverPi = 0.636619772367581343076;
  const double q_low = low * kTwoOverPi;
  const double q_high = high * kTwoOverPi;
  const double room = std::max(std::fabs(q_low), std::fabs(q_high)) * 0x1p-46;
  const double first = std::ceil(q_low - room);
  const double last = std::floor(q_high + room);
  Extrema inside;
  if (last - first >= 4) return inside;  // and below, k is small enough to count exactly
  inside = {false, false};
  for (double k = first; k <= last; ++k) {
    const int phase = (static_cast<int>(std::fmod(k, 4.0)) + shift + 4) % 4;
    inside.peak = inside.peak || phase == 1;
    inside.trough = inside.trough || phase == 3;
  }
  return inside;
}

// A sine (shift 0) or cosine (shift 1) over `a`, from its double values at
// the ends.
RealInterval Sinusoid(RealInterval a, double at_low, double at_high, int shift) {
  const Extrema inside = ExtremaInside(Lo(a), Hi(a), shift);
  const double low =
      inside.trough ? -1.0 : std::min(LowerOfFunction(at_low), LowerOfFunction(at_high));
  const double high =
      inside.peak ? 1.0 : std::max(UpperOfFunction(at_low), UpperOfFunction(at_high));
  return Settled(low, high, a.may_fail, a.steps);
}

// A function that the exact one increases through, from its double
// values at the ends.
RealInterval Increasing(RealInterval a, double low, double high, bool may_fail) {
  return Settled(LowerOfFunction(low), UpperOfFunction(high), a.may_fail || may_fail, a.steps);
}

}  // namespace

RealInterval Hull(RealInterval a, RealInterval b) {
  if (!a.defined) return b;
  if (!b.defined) return a;
  return {std::min(a.low, b.low), std::max(a.high, b.high), true, AnyFailure(a, b),
          AnyStep(a, b)};
}

RealInterval WithFailure(RealInterval a, bool may_fail) {
  a.may_fail = a.may_fail || may_fail;
  return a;
}

RealInterval WithStep(RealInterval a, uint8_t steps) {
  a.steps |= steps;
  return a;
}

RealInterval Narrowed(RealInterval a, RealInterval bounds) {
  if (!a.defined || !bounds.defined) return a;
  const Real low = std::max(a.low, bounds.low);
  const Real high = std::min(a.high, bounds.high);
  if (low > high) return a;  // only by a fault of one of them; a alone still holds
  return {low, high, true, a.may_fail, a.steps};
}

RealInterval operator+(RealInterval a, RealInterval b) {
  if (!a.defined || !b.defined) return RealInterval::Nowhere();
  const double low = Lo(a) + Lo(b);
  const double high = Hi(a) + Hi(b);
  return Settled(Lower(low, SumError(Lo(a), Lo(b), low)),
                 Upper(high, SumError(Hi(a), Hi(b), high)), AnyFailure(a, b), AnyStep(a, b));
}

RealInterval operator-(RealInterval a, RealInterval b) { return a + -b; }

RealInterval operator*(RealInterval a, RealInterval b) {
  if (!a.defined || !b.defined) return RealInterval::Nowhere();
  if (a.low == a.high && b.low == b.high) {  // one corner
    const double p = Lo(a) * Lo(b);
    const int e = std::isfinite(p) ? ProductError(Lo(a), Lo(b), p) : 0;
    return Settled(Lower(p, e), Upper(p, e), AnyFailure(a, b), AnyStep(a, b));
  }
  // Where neither operand holds both signs, the least and the greatest
  // exact products are known corners, and their bounds are the least and
  // the greatest of all four: bounding rounds an exact value outward to a
  // Real, which never falls as the value grows.
  const bool a_up = a.low >= Real();
  const bool b_up = b.low >= Real();
  if ((a_up || a.high <= Real()) && (b_up || b.high <= Real())) {
    const double least_x = a_up == b_up ? (a_up ? Lo(a) : Hi(a)) : (a_up ? Hi(a) : Lo(a));
    const double least_y = a_up == b_up ? (b_up ? Lo(b) : Hi(b)) : (b_up ? Hi(b) : Lo(b));
    const double most_x = a_up == b_up ? (a_up ? Hi(a) : Lo(a)) : (a_up ? Lo(a) : Hi(a));
    const double most_y = a_up == b_up ? (b_up ? Hi(b) : Lo(b)) : (b_up ? Lo(b) : Hi(b));
    const double least = least_x * least_y;
    const double most = most_x * most_y;
    return Settled(Lower(least, ProductError(least_x, least_y, least)),
                   Upper(most, ProductError(most_x, most_y, most)), AnyFailure(a, b),
                   AnyStep(a, b));
  }
  return FromCorners(a, b, Lo(b), Hi(b), Times, ProductError, AnyFailure(a, b));
}

// A divisor that holds 0 fails there; its values of each sign, which are
// at least the smallest Real in magnitude, divide.
RealInterval operator/(RealInterval a, RealInterval b) {
  if (!a.defined || !b.defined) return RealInterval::Nowhere();
  const bool may_fail = AnyFailure(a, b);
  if (b.low > Real() || b.high < Real()) {
    return QuotientOfCorners(a, b, Lo(b), Hi(b), may_fail);
  }
  RealInterval quotient = RealInterval::Nowhere();
  if (b.low < Real()) quotient = QuotientOfCorners(a, b, Lo(b), -kSmallest, may_fail);
  if (b.high > Real()) {
    quotient = Hull(quotient, QuotientOfCorners(a, b, kSmallest, Hi(b), may_fail));
  }
  return WithFailure(quotient, true);
}

RealInterval operator-(RealInterval a) {
  if (!a.defined) return a;
  return {-a.high, -a.low, true, a.may_fail, a.steps};
}

RealInterval Abs(RealInterval a) {
  if (!a.defined || a.low >= Real()) return a;
  if (a.high <= Real()) return -a;
  return {Real(), std::max(-a.low, a.high), true, a.may_fail, a.steps};
}

RealInterval Sqrt(RealInterval a) {
  if (!a.defined || a.high < Real()) return RealInterval::Nowhere();
  const double low = std::max(Lo(a), 0.0);
  const double root_low = std::sqrt(low);
  const double root_high = std::sqrt(Hi(a));
  return Settled(Lower(root_low, RootError(low, root_low)),
                 Upper(root_high, RootError(Hi(a), root_high)), a.may_fail || a.low < Real(),
                 a.steps);
}

// An argument whose bounds reach 0 may be any positive real below the
// smallest Real (the unknown between 0 and the Real beside it, a product
// that the Reals flush to 0), whose logarithm has no lower bound.
RealInterval Ln(RealInterval a) {
  if (!a.defined || a.high <= Real()) return RealInterval::Nowhere();
  if (a.low == a.high && a.low == Real::FromInt(1)) return {Real(), Real(), true, a.may_fail, a.steps};
  if (a.low <= Real()) {
    const RealInterval top = Increasing(a, std::log(Hi(a)), std::log(Hi(a)), true);
    return {-kLargestReal, top.high, true, true, a.steps};
  }
  return Increasing(a, std::log(Lo(a)), std::log(Hi(a)), false);
}

// Never 0 nor below, though its double value may underflow to 0.
RealInterval Exp(RealInterval a) {
  if (!a.defined) return a;
  if (a.low == a.high && a.low == Real()) return {Real::FromInt(1), Real::FromInt(1), true, a.may_fail, a.steps};
  RealInterval e = Increasing(a, std::exp(Lo(a)), std::exp(Hi(a)), false);
  if (e.defined && e.high == Real()) e.high = kSmallestReal;
  return e;
}

RealInterval Sin(RealInterval a) {
  if (!a.defined) return a;
  return Sinusoid(a, std::sin(Lo(a)), std::sin(Hi(a)), 0);
}

namespace {

// The cosine is exactly 1 at 0, where the bound from its double value would
// hold more.
bool AtZero(RealInterval a) { return a.low == a.high && a.low == Real(); }
RealInterval One(RealInterval a) {
  return {Real::FromInt(1), Real::FromInt(1), true, a.may_fail, a.steps};
}

}  // namespace

RealInterval Cos(RealInterval a) {
  if (!a.defined) return a;
  if (AtZero(a)) return One(a);
  return Sinusoid(a, std::cos(Lo(a)), std::cos(Hi(a)), 1);
}

// The same bounds as Sin and Cos; the calls at each end are written side by
// side, which the compiler joins into one call of the library's sincos.
SineAndCosineBounds SinCos(RealInterval a) {
  if (!a.defined) return {a, a};
  const double sin_low = std::sin(Lo(a));
  const double cos_low = std::cos(Lo(a));
  const double sin_high = std::sin(Hi(a));
  const double cos_high = std::cos(Hi(a));
  return {Sinusoid(a, sin_low, sin_high, 0),
          AtZero(a) ? One(a) : Sinusoid(a, cos_low, cos_high, 1)};
}

RealInterval ArcTan(RealInterval a) {
  if (!a.defined) return a;
  return Increasing(a, std::atan(Lo(a)), std::atan(Hi(a)), false);
}

RealInterval TrigRatioBounds(RealInterval a, bool cotangent) {
  if (!a.defined) return RealInterval::Between(-kLargestReal, kLargestReal);
  return TrigRatioBounds(a, cotangent, cotangent ? Sin(a) : Cos(a));
}

RealInterval TrigRatioBounds(RealInterval a, bool cotangent, RealInterval divisor) {
  const RealInterval whole = RealInterval::Between(-kLargestReal, kLargestReal);
  if (!a.defined) return whole;
  if (!divisor.defined || !(divisor.low > Real() || divisor.high < Real())) return whole;
  // The roundings of the sine, the cosine and the quotient to Reals are
  // each within half a unit (kRealEpsilon / 2) of the value, the double
  // ratio at an end well within that; eight such allow room.
  constexpr double kRatioError = 4 * kRealEpsilon;
  // A dividend below the smallest Real is 0, so the quotient may be 0 by
  // up to the smallest Real over the least divisor.
  const double least_divisor = std::min(std::fabs(Lo(divisor)), std::fabs(Hi(divisor)));
  const double flushed = 2 * kSmallest / least_divisor;
  const auto ratio = [&](double x) { return cotangent ? 1 / std::tan(x) : std::tan(x); };
  // The tangent rises on a branch, the cotangent falls.
  const double first = ratio(cotangent ? Hi(a) : Lo(a));
  const double last = ratio(cotangent ? Lo(a) : Hi(a));
  return Settled(Lower(first - std::fabs(first) * kRatioError - flushed),
                 Upper(last + std::fabs(last) * kRatioError + flushed), false, a.steps);
}

}  // namespace tarnwhistle
