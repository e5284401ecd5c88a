#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "evaluator/evaluation.h"
#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;
using testing_postfix::Outcome;

struct OperatorCase {
  const char* name;
  const char* postfix;
  std::vector<double> values;
  Real expected;
  bool failed;
};

class OperatorTest : public testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTest, GivesResultAndFlag) {
  const OperatorCase& c = GetParam();
  const Outcome outcome = Evaluate(c.postfix, c.values);
  EXPECT_EQ(outcome.value, c.expected);
  EXPECT_EQ(outcome.failed, c.failed);
  if (c.expected == Real()) {
    EXPECT_FALSE(std::signbit(outcome.value.ToDouble())) << "negative zero";
  }
}

const Real kTwo = Real::FromInt(2);

INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTest,
    testing::Values(
        // Code 1 is never compiled but must still be left minus right.
        OperatorCase{"SubtractLeftMinusRight", "7 2 -", {}, Real::FromInt(5), false},
        OperatorCase{"SubtractBelowZero", "2 7 -", {}, Real::FromInt(-5), false},
        OperatorCase{"Add", "7 X +", {2}, Real::FromInt(9), false},
        OperatorCase{"AddCancelsToZero", "2.5 -2.5 +", {}, Real(), false},
        OperatorCase{"Multiply", "7 X *", {-2}, Real::FromInt(-14), false},
        OperatorCase{"DivideLeftByRight", "7 2 /", {}, Real::Nearest(3.5), false},
        OperatorCase{"DivideRoundsTo40Bits", "1 3 /", {}, Real::FromInt(1) / Real::FromInt(3),
                     false},
        OperatorCase{"DivideChainFromTheLeft", "8 2 / 2 /", {}, kTwo, false},
        OperatorCase{"NegateTop", "4 !", {}, Real::FromInt(-4), false},
        OperatorCase{"NegateBelowOtherOperands", "10 X ! +", {3}, Real::FromInt(7), false},
        OperatorCase{"NegateNegative", "X !", {-3}, Real::FromInt(3), false},
        OperatorCase{"NegateZeroStaysZero", "0 !", {}, Real(), false},
        OperatorCase{"TinyProductIsZero", "1e-38 1e-38 *", {}, Real(), false},
        // Guarded division and what slot 1 holds when the loop stops.
        OperatorCase{"DivideByZeroFails", "5 X /", {0}, kFailureValue, true},
        OperatorCase{"ZeroByZeroFails", "0 0 /", {}, kFailureValue, true},
        OperatorCase{"FailureAboveSlotOneLeavesPartialValue", "2 1 X / +", {0}, kTwo, true},
        OperatorCase{"NothingAfterAFailureRuns", "1 X / 200 EXP +", {0}, kFailureValue, true},
        OperatorCase{"TinyDivisorIsNoFailure", "1 1e-30 /", {},
                     Real::FromInt(1) / Real::Nearest(1e-30), false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace tarnwhistle
