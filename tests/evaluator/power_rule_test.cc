/*
 * Evaluates short postfix expressions with the power operator, each a row of one parameterized
 * test. A row must evaluate without failing and then match its value, exactly or within a relative
 * tolerance. For a negative base the integer part of the exponent sets the sign: -2 to the 1.5 is
 * negative because 1 is odd, and -2 to the 0.5 stays positive because 0 is even.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;

struct PowerCase {
  const char* name;
  const char* postfix;
  double expected;
  double tolerance;  // relative; 0 asks for the exact value
};

class PowerTest : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerTest, NeverFailsAndGivesSignFromIntegerPart) {
  const PowerCase& c = GetParam();
  const Outcome outcome = Evaluate(c.postfix);
  EXPECT_FALSE(outcome.failed);
  // Rows that expect 0 need the exact comparison, since a bound relative to 0 would itself be 0.
  if (c.tolerance == 0) {
    EXPECT_EQ(outcome.value, Real::Nearest(c.expected));
  } else {
    // The bound grows with the result: 1024 at 1e-11 allows about 1e-8.
    EXPECT_NEAR(outcome.value.ToDouble(), c.expected, c.tolerance * std::fabs(c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Powers, PowerTest,
    testing::Values(
        PowerCase{"ZeroExponentIsOne", "2 0 ^", 1, 0},
        PowerCase{"ZeroToZeroIsZero", "0 0 ^", 0, 0},
        PowerCase{"ZeroToNegativeIsZero", "0 2 ! ^", 0, 0},
        PowerCase{"WholePowerThroughExpLn", "2 10 ^", 1024, 1e-11},
        PowerCase{"NegativeBaseEvenExponent", "-2 2 ^", 4, 1e-11},
        PowerCase{"NegativeBaseOddExponent", "-2 3 ^", -8, 1e-11},
        PowerCase{"NegativeBaseMinusOne", "-2 -1 ^", -0.5, 1e-11},
        PowerCase{"CubeRootOfNegativeIsPositive", "-8 1 3 / ^", 2, 1e-11},
        PowerCase{"OddIntegerPartMakesMinus", "-2 1.5 ^", -2.8284271247461903, 1e-11},
        PowerCase{"ZeroIntegerPartKeepsPlus", "-2 0.5 ^", 1.4142135623730951, 1e-11},
        PowerCase{"NegativeOddIntegerPart", "-2 -1.5 ^", -0.35355339059327379, 1e-11},
        PowerCase{"UnderflowIsZero", "10 -40 ^", 0, 0},
        // Exponent times ln(base) beyond the largest Real, on its negative
        // side: 0 as well, not the product's overflow.
        PowerCase{"UnderflowBeyondTheRealsIsZero", "10 1e38 ! ^", 0, 0},
        PowerCase{"FractionUnderflowBeyondTheRealsIsZero", "0.1 1.7e38 ^", 0, 0},
        PowerCase{"NearLargestReal", "2 126.9 ^", 1.58747337387735e38, 1e-10}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace tarnwhistle
