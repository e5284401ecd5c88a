/*
 * Supplies the test body that evaluates a case's postfix text and checks slot 1 and the flag,
 * together with the table of operator cases. The body belongs to the shared EvaluationTest
 * fixture, so tables instantiated elsewhere for that fixture use it as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "evaluation_case.h"
#include "evaluator/evaluation.h"
#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;

TEST_P(EvaluationTest, GivesSlotOneAndFlag) {
  const EvaluationCase& c = GetParam();
  const Outcome outcome = Evaluate(c.postfix, c.values);
  // There is no tolerance here, so a row with a rounded quotient, such as 1 / 3, builds its
  // expected value with Real's own division.
  EXPECT_EQ(outcome.value, c.expected);
  EXPECT_EQ(outcome.failed, c.failed);
  // 0 and -0 compare equal as doubles, so the sign bit is looked at separately; "0 !" is the
  // plainest way to get a wrong sign.
  if (c.expected == Real()) {
    EXPECT_FALSE(std::signbit(outcome.value.ToDouble())) << "negative zero";
  }
}

const Real kTwo = Real::FromInt(2);

// Where a failure happens decides what slot 1 shows. In "2 1 X / +" with X = 0 the division fails
// in slot 2, the '+' never runs and the 2 remains; in "1 X / 200 EXP +" it fails in slot 1, which
// then holds kFailureValue. For "10 X ^" with X = 1e38 or -1e38, X times ln(10) is about 2.3e38 in
// size, already past the largest Real.
INSTANTIATE_TEST_SUITE_P(
    Operators, EvaluationTest,
    testing::Values(
        // Code 1 is never compiled but must still be left minus right.
        EvaluationCase{"SubtractLeftMinusRight", "7 2 -", {}, Real::FromInt(5), false},
        EvaluationCase{"SubtractBelowZero", "2 7 -", {}, Real::FromInt(-5), false},
        EvaluationCase{"Add", "7 X +", {2}, Real::FromInt(9), false},
        EvaluationCase{"AddCancelsToZero", "2.5 -2.5 +", {}, Real(), false},
        EvaluationCase{"Multiply", "7 X *", {-2}, Real::FromInt(-14), false},
        EvaluationCase{"DivideLeftByRight", "7 2 /", {}, Real::Nearest(3.5), false},
        EvaluationCase{"DivideRoundsTo40Bits", "1 3 /", {}, Real::FromInt(1) / Real::FromInt(3),
                     false},
        EvaluationCase{"DivideChainFromTheLeft", "8 2 / 2 /", {}, kTwo, false},
        EvaluationCase{"NegateTop", "4 !", {}, Real::FromInt(-4), false},
        EvaluationCase{"NegateBelowOtherOperands", "10 X ! +", {3}, Real::FromInt(7), false},
        EvaluationCase{"NegateNegative", "X !", {-3}, Real::FromInt(3), false},
        EvaluationCase{"NegateZeroStaysZero", "0 !", {}, Real(), false},
        EvaluationCase{"TinyProductIsZero", "1e-38 1e-38 *", {}, Real(), false},
        // The power's exponent times ln(base) beyond the largest Real:
        // below it 0, as EXP's underflow; above it an overflow.
        EvaluationCase{"PowerVanishingBeyondTheReals", "10 X ^", {-1e38}, Real(), false},
        EvaluationCase{"PowerOverflowBeyondTheReals", "10 X ^", {1e38}, kFailureValue, true},
        // Guarded division and what slot 1 holds when the loop stops.
        EvaluationCase{"DivideByZeroFails", "5 X /", {0}, kFailureValue, true},
        EvaluationCase{"ZeroByZeroFails", "0 0 /", {}, kFailureValue, true},
        EvaluationCase{"FailureAboveSlotOneLeavesPartialValue", "2 1 X / +", {0}, kTwo, true},
        EvaluationCase{"NothingAfterAFailureRuns", "1 X / 200 EXP +", {0}, kFailureValue, true},
        EvaluationCase{"TinyDivisorIsNoFailure", "1 1e-30 /", {},
                     Real::FromInt(1) / Real::Nearest(1e-30), false}),
    CaseName);

}  // namespace
}  // namespace tarnwhistle
