#include "numbers/real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numbers/decimal.h"
#include "numbers/real_text.h"
#include "support/number_name.h"

namespace tarnwhistle {
namespace {

Real R(double d) { return Real::FromDouble(d); }

int ErrorOf(auto&& operation) {
  try {
    operation();
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

TEST(RealTest, ResultsAreRoundedToFortyBits) {
  // 1 + 2^-40 is a tie between 1 and 1 + 2^-39: it goes to the even one.
  EXPECT_EQ((R(1) + Real::FromExact(std::ldexp(1.0, -40))).ToDouble(), 1.0);
  // 1 + 3 * 2^-41 lies above the half step, so it rounds up.
  EXPECT_EQ((R(1) + Real::FromExact(3 * std::ldexp(1.0, -41))).ToDouble(),
            1.0 + std::ldexp(1.0, -39));
  // One third has no exact form: its significand keeps 40 bits.
  const double third = (R(1) / R(3)).ToDouble();
  EXPECT_EQ(std::ldexp(third, 41), std::trunc(std::ldexp(third, 41)));
}

TEST(RealTest, RangeAndErrors) {
  EXPECT_EQ(ErrorOf([] { R(1e38) * R(10); }), kArithmeticOverflow);
  EXPECT_EQ((R(1e-38) * R(1e-38)).ToDouble(), 0.0);
  EXPECT_EQ(ErrorOf([] { R(1) / R(0); }), kDivisionByZero);
  EXPECT_EQ(ErrorOf([] { R(0) / R(0); }), kDivisionByZero);
  EXPECT_EQ(ErrorOf([] { Sqrt(R(-1)); }), kBadArithmeticOperation);
  EXPECT_EQ(ErrorOf([] { Ln(R(0)); }), kBadArithmeticOperation);
  EXPECT_EQ(ErrorOf([] { TruncToInt32(R(3e9)); }), kBadArithmeticOperation);
  EXPECT_EQ(TruncToInt32(R(-2.7)), -2);
  EXPECT_NEAR(Exp(R(88)).ToDouble(), 1.65e38, 0.01e38);
  EXPECT_EQ(ErrorOf([] { Exp(R(88.1)); }), kArithmeticOverflow);
  // A negative argument gives its value, or 0 once it underflows.
  EXPECT_NEAR(Exp(R(-88.1)).ToDouble(), 5.478e-39, 0.001e-39);
  EXPECT_EQ(Exp(R(-100)).ToDouble(), 0.0);
  EXPECT_EQ(kLargestReal.ToDouble(), std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
  EXPECT_EQ(ErrorOf([] { kLargestReal + kLargestReal; }), kArithmeticOverflow);
  EXPECT_EQ((kSmallestReal / R(2)).ToDouble(), 0.0);
}

// Results whose rounding decides whether they stay in range: the largest
// and the smallest magnitude themselves, a step up from the largest that
// rounds back to it, a tie above it that rounds up beyond it, and results
// below the smallest, which are 0.
TEST(RealTest, RoundingAtTheEndsOfTheRange) {
  const Real quarter_step = Real::FromExact(std::ldexp(1.0, 85));  // of the largest
  const Real half_step = Real::FromExact(std::ldexp(1.0, 86));
  EXPECT_EQ(kLargestReal * R(1), kLargestReal);
  EXPECT_EQ(-kLargestReal - R(1), -kLargestReal);
  EXPECT_EQ(kLargestReal + quarter_step, kLargestReal);
  EXPECT_EQ(ErrorOf([&] { kLargestReal + half_step; }), kArithmeticOverflow);
  EXPECT_EQ(ErrorOf([&] { -kLargestReal - half_step; }), kArithmeticOverflow);
  EXPECT_EQ(kSmallestReal * R(1), kSmallestReal);
  EXPECT_EQ(kSmallestReal / R(-1), -kSmallestReal);
  EXPECT_EQ((kSmallestReal * R(0.75)).ToDouble(), 0.0);
  EXPECT_EQ((kSmallestReal - kSmallestReal).ToDouble(), 0.0);
  // Nearest, which raises nothing, keeps the smallest and gives 0 below it.
  EXPECT_EQ(Real::Nearest(kSmallestReal.ToDouble()), kSmallestReal);
  EXPECT_EQ(Real::Nearest(0.75 * kSmallestReal.ToDouble()), Real());
  EXPECT_EQ(Real::Nearest(-0.75 * kSmallestReal.ToDouble()), Real());
}

TEST(RealTest, ZeroHasNoSign) {
  EXPECT_FALSE(std::signbit((-R(0)).ToDouble()));
  EXPECT_FALSE(std::signbit((R(-1e-38) * R(1e-38)).ToDouble()));
  EXPECT_FALSE(std::signbit(Real::Nearest(-0.0).ToDouble()));
  EXPECT_FALSE(std::signbit(Real::Nearest(-1e-39).ToDouble()));
  EXPECT_FALSE(std::signbit(Real::FromExact(-0.0).ToDouble()));
  EXPECT_EQ(R(0), -R(0));
}

// A double is taken as a Real only when it already is one: the test builds
// stop at one that would carry more than 40 bits or lie out of range.
TEST(RealDeathTest, FromExactTakesOnlyAReal) {
#ifdef NDEBUG
  GTEST_SKIP() << "a build without asserts";
#endif
  EXPECT_EQ(Real::FromExact(0.5).ToDouble(), 0.5);
  EXPECT_DEATH((void)Real::FromExact(0.1), "IsReal");
  EXPECT_DEATH((void)Real::FromExact(1e300), "IsReal");
  EXPECT_DEATH((void)Real::FromExact(1e-300), "IsReal");
}

// The joint sine and cosine is a fast path: it must give Sin's and Cos's
// Reals at every size of argument, the reduction of huge ones included.
TEST(RealTest, SinCosGivesSinAndCos) {
  std::mt19937_64 random(5);
  for (int exponent = -128; exponent <= 126; ++exponent) {
    for (int i = 0; i < 400; ++i) {
      const double significand = 1 + static_cast<double>(random() >> 25) * 0x1p-39;
      const Real x = Real::Nearest(std::ldexp(i % 2 == 0 ? significand : -significand, exponent));
      const SineAndCosine both = SinCos(x);
      ASSERT_EQ(both.sine, Sin(x)) << std::hexfloat << x.ToDouble();
      ASSERT_EQ(both.cosine, Cos(x)) << std::hexfloat << x.ToDouble();
    }
  }
}

TEST(RealTest, RunningValueAfterTwentyFiveStepsIsTinyNotZero) {
  Real x = R(-10);
  const Real spacing = (R(10) - R(-10)) / R(50);
  for (int i = 0; i < 25; ++i) x += spacing;
  EXPECT_NE(x.ToDouble(), 0.0);
  EXPECT_LT(std::fabs(x.ToDouble()), 1e-6);
}

struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* text;
};

class FixedTextTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTest, Writes) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FixedText(R(c.value), c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FixedTextTest,
    testing::Values(FixedCase{-10, 15, 5, "      -10.00000"},
                    FixedCase{0.000007, 15, 5, "        0.00001"},
                    FixedCase{0.000004, 15, 5, "        0.00000"},
                    FixedCase{-0.000004, 15, 5, "       -0.00000"},
                    FixedCase{-0.000001, 15, 5, "       -0.00000"},
                    FixedCase{0, 15, 5, "        0.00000"},
                    FixedCase{9.9e25, 15, 5, "99000000000000000000000000.00000"},
                    FixedCase{1.41421356237, 15, 5, "        1.41421"},
                    FixedCase{-1.5, 15, 5, "       -1.50000"},
                    FixedCase{2, 8, 5, " 2.00000"},
                    FixedCase{123456789.123, 15, 5, "123456789.12000"},
                    FixedCase{0.99999999, 10, 5, "   1.00000"},
                    FixedCase{1e9, 15, 5, "1000000000.00000"}),
    ValueName());

TEST(ScientificTextTest, Writes) {
  EXPECT_EQ(ScientificText(Sqrt(R(2))), " 1.4142135624E+00");
  EXPECT_EQ(ScientificText(R(0)), " 0.0000000000E+00");
  EXPECT_EQ(ScientificText(R(-1.44)), "-1.4400000000E+00");
  EXPECT_EQ(ScientificText(R(1e-6)), " 1.0000000000E-06");
  EXPECT_EQ(ScientificText(R(9.9999999999e5)), " 9.9999999999E+05");
  EXPECT_EQ(ScientificText(R(9.99999999999e5)), " 1.0000000000E+06");
  EXPECT_EQ(ScientificText(R(9.999999999996)), " 1.0000000000E+01");
}

TEST(IntegerTextTest, RightAligns) {
  EXPECT_EQ(IntegerText(160, 4), " 160");
  EXPECT_EQ(IntegerText(-3), "-3");
}

TEST(DecimalValueTest, ReadsEveryValueThatFits) {
  EXPECT_EQ(DecimalValue("1E38")->ToDouble(), Real::Nearest(1e38).ToDouble());
  EXPECT_FALSE(DecimalValue("1E39"));
  EXPECT_FALSE(DecimalValue("1E400"));  // beyond even a double
  EXPECT_EQ(DecimalValue("-2.5e3")->ToDouble(), -2500.0);
  EXPECT_EQ(DecimalValue("+7")->ToDouble(), 7.0);
  EXPECT_EQ(DecimalValue("1E-60")->ToDouble(), 0.0);
  EXPECT_EQ(DecimalValue("1E-6")->ToDouble(), Real::Nearest(1e-6).ToDouble());
  EXPECT_EQ(DecimalValue("0.001")->ToDouble(), Real::Nearest(0.001).ToDouble());
  EXPECT_EQ(DecimalValue("9.9E25")->ToDouble(), Real::Nearest(9.9e25).ToDouble());
  for (const char* bad : {"", "5.", ".5", "1E", "1e+", "1 ", " 1", "--1", "1.2.3", "0x10"}) {
    EXPECT_FALSE(DecimalValue(bad)) << bad;
  }
}

TEST(DecimalValueTest, RoundsOnceAtAFortyBitTie) {
  // 1 + 2^-40 is exactly halfway: to even, 1. Just above it rounds up.
  EXPECT_EQ(DecimalValue("1.0000000000009094947017729282379150390625")->ToDouble(), 1.0);
  EXPECT_EQ(DecimalValue("1.00000000000090949470177292823791503906250001")->ToDouble(),
            1.0 + std::ldexp(1.0, -39));
}

}  // namespace
}  // namespace tarnwhistle
