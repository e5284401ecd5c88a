// Checks Real's arithmetic against exact integer arithmetic: the result of
// every operation must be the exact result rounded once to 40 bits. Double
// rounding errs in about one case in 13,000, so many random operands are
// tried, with significands built to land on ties often.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

#include "numbers/real.h"

namespace tarnwhistle {
namespace {

using Wide = unsigned __int128;

// `value` * 2^exponent (value > 0), plus a sticky part below it when
// `inexact`, rounded to 40 significant bits, half to even, as a double.
double RoundExactly(Wide value, int exponent, bool inexact) {
  int bits = 0;
  for (Wide v = value; v != 0; v >>= 1) ++bits;
  if (bits <= 40 && !inexact) return std::ldexp(static_cast<double>(value), exponent);
  const int drop = bits - 40;
  if (drop <= 0) {
    // Too few bits to hold the rounding position: widen (the sticky part
    // stays below the last bit).
    return RoundExactly(value << 8, exponent - 8, inexact);
  }
  Wide kept = value >> drop;
  const Wide rest = value & ((Wide(1) << drop) - 1);
  const Wide half = Wide(1) << (drop - 1);
  const bool above = rest > half || (rest == half && inexact);
  const bool tie = rest == half && !inexact;
  if (above || (tie && (kept & 1))) ++kept;
  return std::ldexp(static_cast<double>(kept), exponent + drop);
}

class ExactRoundingTest : public testing::Test {
 protected:
  // A random 40-bit significand (top bit set); every third one has only a
  // few bits set, which makes exact ties after an operation common.
  uint64_t Significand() {
    std::uniform_int_distribution<uint64_t> any(0, (uint64_t(1) << 39) - 1);
    if (count_++ % 3 == 0) {
      uint64_t s = uint64_t(1) << 39;
      for (int i = 0; i < 3; ++i) s |= uint64_t(1) << (random_() % 39);
      return s;
    }
    return (uint64_t(1) << 39) | any(random_);
  }
  Real Make(uint64_t significand, int exponent) {
    return Real::FromExact(std::ldexp(static_cast<double>(significand), exponent));
  }

  std::mt19937_64 random_{20261222};
  int count_ = 0;
};

TEST_F(ExactRoundingTest, Multiplication) {
  for (int i = 0; i < 200000; ++i) {
    const uint64_t ma = Significand(), mb = Significand();
    const double expected = RoundExactly(Wide(ma) * mb, -78, false);
    ASSERT_EQ((Make(ma, -39) * Make(mb, -39)).ToDouble(), expected) << ma << " * " << mb;
  }
}

TEST_F(ExactRoundingTest, Addition) {
  for (int i = 0; i < 200000; ++i) {
    const uint64_t ma = Significand(), mb = Significand();
    const int shift = static_cast<int>(random_() % 60);
    const double expected = RoundExactly((Wide(ma) << shift) + mb, -39, false);
    ASSERT_EQ((Make(ma, shift - 39) + Make(mb, -39)).ToDouble(), expected)
        << ma << " + " << mb << " shift " << shift;
  }
}

// The difference of two positive values, the larger shifted so that it
// stays positive.
TEST_F(ExactRoundingTest, Subtraction) {
  for (int i = 0; i < 200000; ++i) {
    const uint64_t ma = Significand(), mb = Significand();
    const int shift = 1 + static_cast<int>(random_() % 59);
    const double expected = RoundExactly((Wide(ma) << shift) - mb, -39, false);
    ASSERT_EQ((Make(ma, shift - 39) - Make(mb, -39)).ToDouble(), expected)
        << ma << " - " << mb << " shift " << shift;
  }
}

// NearSum and NearDifference round as + and - do, with the operands of a
// size (where they skip the tie test) or far apart, either way round.
TEST_F(ExactRoundingTest, NearSumAndDifference) {
  for (int i = 0; i < 200000; ++i) {
    const uint64_t ma = Significand(), mb = Significand();
    const int shift = 1 + static_cast<int>(random_() % 20);
    const Real a = Make(ma, shift - 39);
    const Real b = Make(mb, -39);
    const double sum = RoundExactly((Wide(ma) << shift) + mb, -39, false);
    const double difference = RoundExactly((Wide(ma) << shift) - mb, -39, false);
    ASSERT_EQ(NearSum(a, b).ToDouble(), sum) << ma << " + " << mb << " shift " << shift;
    ASSERT_EQ(NearSum(b, a).ToDouble(), sum) << mb << " + " << ma << " shift " << shift;
    ASSERT_EQ(NearDifference(a, b).ToDouble(), difference) << ma << " - " << mb;
    ASSERT_EQ(NearDifference(b, a).ToDouble(), -difference) << mb << " - " << ma;
    // The negation is exact, so a difference is the sum of the negation.
    ASSERT_EQ((a - b).ToDouble(), (a + -b).ToDouble()) << ma << " - " << mb;
    ASSERT_EQ(NearSum(a, -b).ToDouble(), difference) << ma << " - " << mb;
  }
}

// At the range's ends, and where the result is zero, a difference raises,
// underflows and cancels as the sum of the negation does.
TEST(NearSumTest, DifferenceIsTheSumOfTheNegationAtTheRangeEndsAndZero) {
  const Real kValues[] = {Real(), kLargestReal, -kLargestReal, kSmallestReal, -kSmallestReal,
                          Real::Nearest(0x1.8p-128), Real::FromInt(3), Real::Nearest(1.5e38)};
  for (const Real a : kValues) {
    for (const Real b : kValues) {
      const auto outcome = [](auto operation) -> std::pair<double, bool> {
        try {
          return {operation().ToDouble(), false};
        } catch (const RunError& error) {
          EXPECT_EQ(error.number, kArithmeticOverflow);
          return {0, true};
        }
      };
      const auto difference = outcome([&] { return a - b; });
      EXPECT_EQ(outcome([&] { return a + -b; }), difference);
      EXPECT_EQ(outcome([&] { return NearDifference(a, b); }), difference);
      EXPECT_EQ(outcome([&] { return NearSum(a, -b); }), difference);
      EXPECT_EQ(outcome([&] { return NearSum(a, b); }), outcome([&] { return a + b; }));
    }
  }
}

// ShortProduct rounds as * does for every factor of 1 to 13 significant
// bits, where the double product is exact.
TEST_F(ExactRoundingTest, ShortProduct) {
  for (int i = 0; i < 200000; ++i) {
    const uint64_t ma = Significand();
    const int bits = 1 + static_cast<int>(random_() % Real::kShortFactorBits);
    const uint64_t top = uint64_t(1) << (bits - 1);
    const uint64_t mb = top | (random_() & (top - 1));
    const double expected = RoundExactly(Wide(ma) * mb, -39, false);
    ASSERT_EQ(ShortProduct(Make(ma, -39), Make(mb, 0)).ToDouble(), expected)
        << ma << " * " << mb;
    ASSERT_EQ(ShortProduct(-Make(ma, -39), Make(mb, 0)).ToDouble(), -expected);
  }
}

TEST_F(ExactRoundingTest, Division) {
  for (int i = 0; i < 200000; ++i) {
    const uint64_t ma = Significand(), mb = Significand();
    const Wide numerator = Wide(ma) << 80;
    const Wide quotient = numerator / mb;
    const bool inexact = numerator % mb != 0;
    const double expected = RoundExactly(quotient, -80, inexact);
    ASSERT_EQ((Make(ma, -39) / Make(mb, -39)).ToDouble(), expected) << ma << " / " << mb;
  }
}

TEST_F(ExactRoundingTest, SquareRoot) {
  for (int i = 0; i < 100000; ++i) {
    const uint64_t m = Significand();
    // sqrt(m) = sqrt(m << 80) * 2^-40: the integer root of the 120-bit
    // number and whether it is exact.
    const Wide n = Wide(m) << 80;
    Wide root = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n) --root;
    while ((root + 1) * (root + 1) <= n) ++root;
    const double expected = RoundExactly(root, -40, root * root != n);
    ASSERT_EQ(Sqrt(Make(m, 0)).ToDouble(), expected) << m;
  }
}

}  // namespace
}  // namespace tarnwhistle
