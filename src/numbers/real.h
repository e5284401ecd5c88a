#ifndef TARNWHISTLE_NUMBERS_REAL_H_
#define TARNWHISTLE_NUMBERS_REAL_H_

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>

#include "numbers/run_error.h"

namespace tarnwhistle {

// The system's only number: a sign, an 8-bit exponent and a 40-bit
// significand (39 stored bits), range about 2.9e-39 to 1.7e38, zero unsigned.
// It is held in a double that always carries an exact Real value; every
// operation rounds its double result once more to 40 bits and then checks
// the range, so results are those of the 40-bit type. A double result that
// lies exactly halfway between two Reals may itself be rounded, so such ties
// are settled with the operation's exact error term.
class Real {
 public:
  constexpr Real() = default;

  // `d` rounded to a 40-bit significand, half to even, with no range test.
  // `error_sign` gives the sign of (exact result - d); it is asked only at a
  // tie.
  template <class ErrorSign>
  static constexpr double RoundSignificand(double d, ErrorSign error_sign) {
    uint64_t bits = std::bit_cast<uint64_t>(d);
    const uint64_t dropped = bits & kDroppedBits;
    bits &= ~kDroppedBits;
    bool up = dropped > kHalfUnit;
    if (dropped == kHalfUnit) [[unlikely]] {
      const int toward = error_sign() * Sign(d);
      up = toward > 0 || (toward == 0 && (bits & (kDroppedBits + 1)) != 0);
    }
    if (up) bits += kDroppedBits + 1;  // a carry moves into the exponent
    return std::bit_cast<double>(bits);
  }

  // Every 32-bit integer is exact in 40 bits.
  static constexpr Real FromInt(int32_t n) { return Real(static_cast<double>(n)); }

  // The Real nearest to `d`; error 205 beyond the largest Real, 0 below the
  // smallest. Used for results computed in double (the functions).
  static Real FromDouble(double d) { return Checked(RoundSignificand(d, [] { return 0; })); }

  // The Real nearest to a constant known to lie inside the range.
  static constexpr Real Nearest(double d) { return Real(RoundSignificand(d, [] { return 0; })); }

  // The double `d` must already be a Real (no rounding, no range test). For
  // the decimal reader, which rounds exactly itself.
  static constexpr Real FromExact(double d) { return Real(d == 0 ? 0.0 : d); }

  constexpr double ToDouble() const { return value_; }

  friend Real operator+(Real a, Real b) {
    const double s = a.value_ + b.value_;
    return Checked(RoundSignificand(s, [=] {
      const double bb = s - a.value_;
      return Sign((a.value_ - (s - bb)) + (b.value_ - bb));
    }));
  }
  friend Real operator-(Real a, Real b) { return a + -b; }
  friend Real operator*(Real a, Real b) {
    const double p = a.value_ * b.value_;
    return Checked(RoundSignificand(p, [=] { return Sign(std::fma(a.value_, b.value_, -p)); }));
  }
  friend Real operator/(Real a, Real b) {
    if (b.value_ == 0) RaiseRunError(kDivisionByZero);
    const double q = a.value_ / b.value_;
    return Checked(RoundSignificand(q, [=] {
      return Sign(std::fma(-q, b.value_, a.value_)) * Sign(b.value_);
    }));
  }
  friend constexpr Real operator-(Real a) { return Real(a.value_ == 0 ? 0.0 : -a.value_); }

  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }
  friend constexpr std::partial_ordering operator<=>(Real a, Real b) {
    return a.value_ <=> b.value_;
  }

 private:
  friend Real Sqrt(Real x);

  static constexpr uint64_t kDroppedBits = 0x1FFF;  // 53 - 40 = 13 bits
  static constexpr uint64_t kHalfUnit = 0x1000;
  static constexpr int kHighestExponent = 126;
  static constexpr int kLowestExponent = -128;

  explicit constexpr Real(double exact) : value_(exact) {}

  static constexpr int Sign(double v) { return (v > 0) - (v < 0); }

  // Range test of a rounded result.
  static Real Checked(double r) {
    const int exponent =
        static_cast<int>((std::bit_cast<uint64_t>(r) >> 52) & 0x7FF) - 1023;
    if (exponent > kHighestExponent) [[unlikely]] RaiseRunError(kArithmeticOverflow);
    if (exponent < kLowestExponent) [[unlikely]] return Real();
    return Real(r);
  }

  double value_ = 0.0;
};

// The largest and the smallest nonzero magnitude.
inline constexpr Real kLargestReal = Real::FromExact(0x1.fffffffffep+126);
inline constexpr Real kSmallestReal = Real::FromExact(0x1p-128);
inline constexpr Real kPi = Real::Nearest(3.14159265358979323846);

constexpr Real Abs(Real x) { return x < Real() ? -x : x; }

// Error 207 for a negative argument.
Real Sqrt(Real x);
// Error 207 for an argument not above 0.
Real Ln(Real x);
// Error 205 when the result exceeds the largest Real; an underflow is 0.
Real Exp(Real x);
Real Sin(Real x);
Real Cos(Real x);
Real ArcTan(Real x);
// Truncation toward zero, as a Real.
Real IntPart(Real x);
// Truncation toward zero to a 32-bit integer; error 207 outside its range.
int32_t TruncToInt32(Real x);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_REAL_H_
