#ifndef TARNWHISTLE_NUMBERS_REAL_H_
#define TARNWHISTLE_NUMBERS_REAL_H_

#include <bit>
#include <cassert>
#include <cmath>
#include <compare>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // tie. Away from a tie, adding half a unit and dropping the 13 bits rounds
  // to nearest without a data-dependent branch (a carry moves into the
  // exponent); the tie takes the cold path.
  template <class ErrorSign>
  static constexpr double RoundSignificand(double d, ErrorSign error_sign) {
    if ((std::bit_cast<uint64_t>(d) & kDroppedBits) == kHalfUnit) [[unlikely]] {
      return RoundTie(d, error_sign());
    }
    return std::bit_cast<double>((std::bit_cast<uint64_t>(d) + kHalfUnit) & ~kDroppedBits);
  }

  // Every 32-bit integer is exact in 40 bits.
  static constexpr Real FromInt(int32_t n) { return Real(static_cast<double>(n)); }

  // The Real nearest to `d`; error 205 beyond the largest Real, 0 below the
  // smallest. Used for results computed in double (the functions).
  static Real FromDouble(double d) { return Checked(RoundSignificand(d, [] { return 0; })); }

  // The Real nearest to `d`, which must not lie beyond the largest Real; a
  // magnitude below the smallest, and -0, give 0, as any result that small
  // does. With no error to raise: for constants, and for values a search
  // computes in double.
  static constexpr Real Nearest(double d) {
    const double r = RoundSignificand(d, [] { return 0; });
    return (std::bit_cast<uint64_t>(r) & ~kSignBit) < kLowestBits ? Real() : Real(r);
  }

  // The double `d` must already be a Real (no rounding, no range test). For
  // the decimal reader, which rounds exactly itself.
  static constexpr Real FromExact(double d) { return Real(d == 0 ? 0.0 : d); }

  constexpr double ToDouble() const { return value_; }

  friend Real operator+(Real a, Real b) {
    return Rounded<SumErrorSign>(a.value_ + b.value_, a.value_, b.value_);
  }
  // Subtracts directly rather than adding the negation: the double
  // difference is the same, and so is its error term.
  friend Real operator-(Real a, Real b) {
    return Rounded<DifferenceErrorSign>(a.value_ - b.value_, a.value_, b.value_);
  }
  friend Real operator*(Real a, Real b) {
    return Rounded<ProductErrorSign>(a.value_ * b.value_, a.value_, b.value_);
  }
  friend Real operator/(Real a, Real b) {
    if (b.value_ == 0) RaiseRunError(kDivisionByZero);
    return Rounded<QuotientErrorSign>(a.value_ / b.value_, a.value_, b.value_);
  }
  // a + b and a - b for operands that are often of a size, where ties are
  // common: when the exponents differ by at most 12 the double result is
  // exact (40 + 12 + 1 = 53 bits), and rounding it half to even needs no
  // test for a tie; otherwise they round as + and - do.
  friend Real NearSum(Real a, Real b) {
    const double s = a.value_ + b.value_;
    if (ExponentsNear(a.value_, b.value_)) return RoundedExactly(s);
    return Rounded<SumErrorSign>(s, a.value_, b.value_);
  }
  friend Real NearDifference(Real a, Real b) {
    const double s = a.value_ - b.value_;
    if (ExponentsNear(a.value_, b.value_)) return RoundedExactly(s);
    return Rounded<DifferenceErrorSign>(s, a.value_, b.value_);
  }
  // Of the significand, from its leading 1 to its last 1; 0 for zero.
  constexpr int SignificandBits() const { return value_ == 0 ? 0 : SignificantBits(value_); }
  // A factor of at most this many significant bits makes its product with
  // any Real exact in double (40 + 13 = 53).
  static constexpr int kShortFactorBits = 13;
  // a * b where b has at most kShortFactorBits: the double product is
  // exact, so rounding its bits half to even is the whole rounding, with no
  // test for a tie.
  friend Real ShortProduct(Real a, Real b) { return RoundedExactly(a.value_ * b.value_); }
  // a * b where b is a power of two (or its negation): the double product
  // is a Real unless it leaves the range, so only the range is tested.
  friend Real ScaledProduct(Real a, Real b) { return Checked(a.value_ * b.value_); }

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
  static constexpr uint64_t kSignBit = uint64_t{1} << 63;
  static constexpr uint32_t kLowestField = 1023 + kLowestExponent;  // biased
  // The bits of the smallest Real, and the span of bit patterns from it up
  // to the first exponent beyond the largest.
  static constexpr uint64_t kLowestBits = uint64_t{1023 + kLowestExponent} << 52;
  static constexpr uint64_t kRangeBits =
      (uint64_t{1023 + kHighestExponent + 1} << 52) - kLowestBits;

  explicit constexpr Real(double exact) : value_(exact) { assert(IsReal(exact)); }

  // Zero (unsigned), or a 40-bit significand with its exponent in range.
  static constexpr bool IsReal(double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    const uint64_t magnitude = bits & ~kSignBit;
    return bits == 0 || ((bits & kDroppedBits) == 0 && magnitude - kLowestBits < kRangeBits);
  }

  static constexpr int Sign(double v) { return (v > 0) - (v < 0); }

  // The signs of (exact result - r) for the double result r of a and b.
  // The sum's is Knuth's two-sum.
  static int SumErrorSign(double a, double b, double s) {
    const double bb = s - a;
    return Sign((a - (s - bb)) + (b - bb));
  }
  static int DifferenceErrorSign(double a, double b, double s) {
    return SumErrorSign(a, -b, s);
  }
  // A product of small integers and a Real, common in equations, is exact
  // in double and lands on a tie one time in a few; counting significant
  // bits settles that without the call that fma is without FMA hardware.
  static int ProductErrorSign(double a, double b, double p) {
    if (SignificantBits(a) + SignificantBits(b) <= 53) return 0;
    return Sign(std::fma(a, b, -p));
  }
  // Of a nonzero double's significand, from its leading 1 to its last 1.
  static constexpr int SignificantBits(double v) {
    constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
    return 53 - std::countr_zero((std::bit_cast<uint64_t>(v) & kFraction) | (kFraction + 1));
  }
  static int QuotientErrorSign(double a, double b, double q) {
    return Sign(std::fma(-q, b, a)) * Sign(b);
  }

  // Whether the exponents of a and b differ by at most 12, told from their
  // magnitudes' bits, which order as the magnitudes do: a difference of
  // less than 12 exponent steps cannot span 13. A zero is near only a
  // zero, and their sum is exact as well.
  static bool ExponentsNear(double a, double b) {
    constexpr uint64_t kSpan = uint64_t{12} << 52;
    const uint64_t gap = (std::bit_cast<uint64_t>(a) & ~kSignBit) -
                         (std::bit_cast<uint64_t>(b) & ~kSignBit);
    return gap + kSpan < 2 * kSpan;
  }

  // The exact `d` rounded to 40 bits, half to even, without a branch: a
  // unit's half less one, plus the kept last bit, carries out of the
  // dropped bits exactly when they round up.
  static constexpr double RoundExactHalfEven(double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    const uint64_t last_kept = (bits >> 13) & 1;
    return std::bit_cast<double>((bits + (kHalfUnit - 1) + last_kept) & ~kDroppedBits);
  }

#if defined(__SSE2__)
  // `d` as the low lane of the vector register that holds it, the high
  // lane whatever it holds: _mm_set_sd would clear that lane, one more
  // instruction on the path of every result to the next operation. Clang
  // (14) cannot select the empty asm that ties a double to a vector, so it
  // clears the lane.
  static __m128i InVector(double d) {
#if defined(__clang__)
    return _mm_castpd_si128(_mm_set_sd(d));
#else
    __m128d v;
    asm("" : "=x"(v) : "0"(d));
    return _mm_castpd_si128(v);
#endif
  }
#endif

  // Checked(RoundExactHalfEven(d)), on SSE2 in the vector register that
  // holds `d`, as Rounded does.
  static Real RoundedExactly(double d) {
#if defined(__SSE2__)
    const __m128i bits = InVector(d);
    const __m128i last_kept = _mm_and_si128(_mm_srli_epi64(bits, 13), _mm_set_epi64x(0, 1));
    const __m128i up =
        _mm_add_epi64(_mm_add_epi64(bits, _mm_set_epi64x(0, kHalfUnit - 1)), last_kept);
    return Checked(
        _mm_cvtsd_f64(_mm_castsi128_pd(_mm_and_si128(up, _mm_set_epi64x(0, ~kDroppedBits)))));
#else
    return Checked(RoundExactHalfEven(d));
#endif
  }

  // `d` with its dropped bits exactly half a unit, rounded by the sign of
  // the exact result's distance from it, to even when it is exact.
  [[gnu::cold]] static constexpr double RoundTie(double d, int error_sign) {
    const uint64_t bits = std::bit_cast<uint64_t>(d) & ~kDroppedBits;
    const int toward = error_sign * Sign(d);
    const bool up = toward > 0 || (toward == 0 && (bits & (kDroppedBits + 1)) != 0);
    return std::bit_cast<double>(up ? bits + kDroppedBits + 1 : bits);
  }

  // Range test of a rounded result: one unsigned comparison of the
  // magnitude's bits finds both a result beyond the largest Real and one
  // below the smallest (0 included).
  static Real Checked(double r) {
    const uint64_t magnitude = std::bit_cast<uint64_t>(r) & ~kSignBit;
    if (magnitude - kLowestBits >= kRangeBits) [[unlikely]] return OutOfRange(magnitude);
    return Real(r);
  }
  [[gnu::cold, gnu::noinline]] static Real OutOfRange(uint64_t magnitude) {
    if (magnitude >= kLowestBits + kRangeBits) RaiseRunError(kArithmeticOverflow);
    return Real();
  }

  // The Real nearest to the exact result of an operation on `a` and `b`,
  // `d` its double result, range-checked: Checked(RoundSignificand(d, ...))
  // with the error sign that `kErrorSign` gives. Half a unit is added to
  // the bits of `d` and the 13 dropped bits are cleared; a tie is what
  // leaves those bits all clear before they are cleared, and the exponent
  // is that of the result. On SSE2 the integer steps stay in the vector
  // register that holds `d`, since the result feeds the next operation: a
  // move to a general register and back would triple the time that an
  // operation waits for its operand; the tests read the bits on the side.
  // A tie or a result out of range (0 among them) takes the slow path,
  // which alone needs the operands.
  using ErrorSignOf = int (*)(double a, double b, double result);
  template <ErrorSignOf kErrorSign>
  static Real Rounded(double d, double a, double b) {
#if defined(__SSE2__)
    const __m128i up = _mm_add_epi64(InVector(d), _mm_set_epi64x(0, kHalfUnit));
    const auto up_bits = static_cast<uint64_t>(_mm_cvtsi128_si64(up));
    const double r =
        _mm_cvtsd_f64(_mm_castsi128_pd(_mm_and_si128(up, _mm_set_epi64x(0, ~kDroppedBits))));
#else
    const uint64_t up_bits = std::bit_cast<uint64_t>(d) + kHalfUnit;
    const double r = std::bit_cast<double>(up_bits & ~kDroppedBits);
#endif
    const auto exponent_field = static_cast<uint32_t>(up_bits << 1 >> 53);  // sign dropped
    if ((up_bits & kDroppedBits) == 0 ||
        exponent_field - kLowestField > kHighestExponent - kLowestExponent) [[unlikely]] {
      return RoundedSlowly<kErrorSign>(d, a, b);
    }
    return Real(r);
  }
  template <ErrorSignOf kErrorSign>
  [[gnu::cold, gnu::noinline]] static Real RoundedSlowly(double d, double a, double b) {
    return Checked(RoundSignificand(d, [=] { return kErrorSign(a, b, d); }));
  }

  double value_ = 0.0;
};

// The largest and the smallest nonzero magnitude.
inline constexpr Real kLargestReal = Real::FromExact(0x1.fffffffffep+126);
inline constexpr Real kSmallestReal = Real::FromExact(0x1p-128);
inline constexpr Real kPi = Real::Nearest(3.14159265358979323846);

// The Reals' precision, as DBL_EPSILON is a double's: the spacing of the
// Reals from 1 to 2, one unit in the last place of a 40-bit significand.
inline constexpr double kRealEpsilon = 0x1p-39;
static_assert(Real::Nearest(1 + kRealEpsilon).ToDouble() == 1 + kRealEpsilon &&
              Real::Nearest(1 + kRealEpsilon / 4).ToDouble() == 1);

// One unit in the last place of a Real of magnitude `x` (nonzero and
// finite): the spacing of the Reals from 2^ilogb(x) up.
inline double RealUnit(double x) { return std::ldexp(kRealEpsilon, std::ilogb(x)); }

constexpr Real Abs(Real x) { return x < Real() ? -x : x; }

// Error 207 for a negative argument.
Real Sqrt(Real x);
// Error 207 for an argument not above 0.
Real Ln(Real x);
// Error 205 when the result exceeds the largest Real; an underflow is 0.
Real Exp(Real x);
Real Sin(Real x);
Real Cos(Real x);
// Sin(x) and Cos(x), the same two Reals, from one reduction of the
// argument: the library's joint sine and cosine gives the same doubles as
// its two functions (a test holds it to them).
struct SineAndCosine {
  Real sine;
  Real cosine;
};
SineAndCosine SinCos(Real x);
Real ArcTan(Real x);
// Truncation toward zero, as a Real.
Real IntPart(Real x);
// Truncation toward zero to a 32-bit integer; error 207 outside its range.
int32_t TruncToInt32(Real x);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_REAL_H_
