/*
 * Checks the calculator's functions one at a time, mostly through a table. Each row becomes a
 * short postfix text, the argument followed by the function's name, which is evaluated and
 * compared with the row's value and failure flag. Value and flag are separate expectations because
 * a failed evaluation still leaves a value in slot 1. The last test puts a function above another
 * operand to show what happens to the slot below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "evaluator/evaluation.h"
#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;

// A Real, for the rows that must match bit for bit; kPiDouble serves arguments and the expected
// values that have a tolerance.
const Real kHalfPi = kPi / Real::FromInt(2);
constexpr double kPiDouble = 3.14159265358979323846;

struct FunctionCase {
  // Becomes part of the gtest name, so it must be unique in the table and free of spaces and
  // punctuation.
  const char* name;
  const char* function;
  double x;
  Real expected;
  double tolerance;  // absolute; 0 asks for the exact Real
  // Does not follow from `expected`: SQR of -4 stores 2, the root of 4, and still sets the flag.
  bool failed = false;
};

// A row whose function has no value at `x`. The tolerance of 0 makes the test ask for exactly
// kFailureValue, not merely something near it.
FunctionCase Fails(const char* name, const char* function, double x) {
  return {name, function, x, kFailureValue, 0, true};
}

class FunctionTest : public testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionTest, GivesResultAndFlag) {
  const FunctionCase& c = GetParam();
  // A constant, not the unknown, so that tiny arguments are not taken as 0.
  char argument[32];
  // 17 significant digits bring back the same double, which matters for arguments placed just
  // beside a guard. The space at the end separates the number from the function: 9 and SQR give "9
  // SQR". The longest number takes 24 characters, so the buffer has room to spare.
  std::snprintf(argument, sizeof argument, "%.17g ", c.x);
  const Outcome outcome = Evaluate(argument + std::string(c.function));
  // Exact rows compare as Reals; the others are compared as doubles, since EXPECT_NEAR works on
  // those. The tolerance is absolute, so it has to grow with the result: 1e28 for EXP of 88 is
  // only about 6e-11 of 1.65e38.
  if (c.tolerance == 0) {
    EXPECT_EQ(outcome.value, c.expected);
  } else {
    EXPECT_NEAR(outcome.value.ToDouble(), c.expected.ToDouble(), c.tolerance);
  }
  EXPECT_EQ(outcome.failed, c.failed);
}

// Rounds an expected value to a Real, as the result is one too. 1e20 needs more than 40
// significant bits, so the exact row for INT of 1e20 can only match after this rounding.
Real R(double d) { return Real::Nearest(d); }

// Many rows come in pairs around a limit. At pi/2 - 1.01e-4 the cosine is about 1.01e-4, outside
// the guard, and TAN gives about 1 / 1.01e-4 = 9900.99; at pi/2 - 0.99e-4 it is inside and TAN
// fails. 1.5708 is about 3.7e-6 past pi/2, so it counts as the pole. For ACS, 0.9999995 is 5e-7
// from 1 and gives the end value 0, while 1.00001 is 1e-5 away and fails. EXP of -100 underflows
// to 0 without failing. When a limit moves, both rows of its pair need new arguments.
INSTANTIATE_TEST_SUITE_P(
    Functions, FunctionTest,
    testing::Values(
        FunctionCase{"AbsOfNegative", "ABS", -3, R(3), 0},
        FunctionCase{"AbsOfZero", "ABS", 0, Real(), 0},
        FunctionCase{"SqrOfSquare", "SQR", 9, R(3), 0},
        FunctionCase{"SqrOfTwo", "SQR", 2, Sqrt(R(2)), 0},
        FunctionCase{"SqrOfNegativeStoresRootAndFails", "SQR", -4, R(2), 0, true},
        FunctionCase{"LneOfOne", "LNE", 1, Real(), 0},
        FunctionCase{"LneOfTiny", "LNE", 1e-38, R(-87.49823353377374), 1e-9},
        Fails("LneOfZero", "LNE", 0),
        Fails("LneOfNegative", "LNE", -1),
        FunctionCase{"ExpOfZero", "EXP", 0, R(1), 0},
        FunctionCase{"ExpOfOne", "EXP", 1, R(2.718281828459045), 1e-11},
        FunctionCase{"ExpNearLargest", "EXP", 88, R(1.6516362549940018e38), 1e28},
        FunctionCase{"ExpUnderflowsToZero", "EXP", -100, Real(), 0},
        FunctionCase{"SinOfZero", "SIN", 0, Real(), 0},
        FunctionCase{"SinOfOne", "SIN", 1, R(0.8414709848078965), 1e-11},
        FunctionCase{"CosOfZero", "COS", 0, R(1), 0},
        FunctionCase{"CosOfPi", "COS", kPiDouble, R(-1), 1e-11},
        FunctionCase{"TanNearQuarterTurn", "TAN", 0.7854, R(1.0000036732118496), 1e-10},
        FunctionCase{"TanSteep", "TAN", 1.5, R(14.101419947171719), 1e-9},
        Fails("TanAtPole", "TAN", 1.5708),
        Fails("TanAtNegativePole", "TAN", -1.5708),
        // The guard is |cos x| < 1e-4: just outside it, just inside it.
        FunctionCase{"TanJustOutsideGuard", "TAN", kPiDouble / 2 - 1.01e-4, R(9900.99), 1},
        Fails("TanJustInsideGuard", "TAN", kPiDouble / 2 - 0.99e-4),
        FunctionCase{"AtnOfOne", "ATN", 1, R(kPiDouble / 4), 1e-11},
        FunctionCase{"AtnOfHuge", "ATN", 1e30, R(kPiDouble / 2), 1e-11},
        FunctionCase{"AtnOfNegativeHuge", "ATN", -1e30, R(-kPiDouble / 2), 1e-11},
        FunctionCase{"SgnOfZero", "SGN", 0, Real(), 0},
        FunctionCase{"SgnOfNegative", "SGN", -3, R(-1), 0},
        FunctionCase{"SgnOfTinyPositive", "SGN", 1e-30, R(1), 0},
        FunctionCase{"IntTruncatesNegative", "INT", -2.7, R(-2), 0},
        FunctionCase{"IntTruncatesPositive", "INT", 2.7, R(2), 0},
        FunctionCase{"IntOfNegativeFractionIsZero", "INT", -0.5, Real(), 0},
        FunctionCase{"IntBeyond32Bits", "INT", 1e20, R(1e20), 0},
        FunctionCase{"SecOfZero", "SEC", 0, R(1), 0},
        FunctionCase{"SecOfPi", "SEC", kPiDouble, R(-1), 1e-11},
        Fails("SecAtPole", "SEC", 1.5708),
        Fails("CscOfZero", "CSC", 0),
        Fails("CscOfSmall", "CSC", 5e-5),
        FunctionCase{"CscOfNegative", "CSC", -0.5, R(-2.085829642933488), 1e-10},
        Fails("CotOfZero", "COT", 0),
        FunctionCase{"CotNearQuarterTurn", "COT", 0.7854, R(0.9999963268016429), 1e-10},
        FunctionCase{"AcsOfOne", "ACS", 1, Real(), 0},
        FunctionCase{"AcsOfZero", "ACS", 0, kHalfPi, 0},
        FunctionCase{"AcsOfHalf", "ACS", 0.5, R(kPiDouble / 3), 1e-10},
        FunctionCase{"AcsOfMinusHalf", "ACS", -0.5, R(2 * kPiDouble / 3), 1e-10},
        FunctionCase{"AcsOfMinusOneIsPi", "ACS", -1, kPi, 0},
        // The window |1 - |t|| < 1E-6 gives the end values on both sides
        // alike; beyond it, on either side, there is no value.
        FunctionCase{"AcsInWindowBelowOne", "ACS", 0.9999995, Real(), 0},
        FunctionCase{"AcsInWindowAboveOne", "ACS", 1.0000005, Real(), 0},
        FunctionCase{"AcsInWindowAboveMinusOne", "ACS", -0.9999995, kPi, 0},
        FunctionCase{"AcsInWindowBelowMinusOne", "ACS", -1.0000005, kPi, 0},
        Fails("AcsAboveWindow", "ACS", 1.00001),
        Fails("AcsBelowWindow", "ACS", -1.00001),
        Fails("AcsOfTwo", "ACS", 2),
        Fails("AcsBelowMinusOne", "ACS", -1.0001),
        FunctionCase{"AsnInWindowBelowOne", "ASN", 0.9999995, kHalfPi, 0},
        FunctionCase{"AsnInWindowAboveOne", "ASN", 1.0000005, kHalfPi, 0},
        FunctionCase{"AsnInWindowAboveMinusOne", "ASN", -0.9999995, -kHalfPi, 0},
        FunctionCase{"AsnInWindowBelowMinusOne", "ASN", -1.0000005, -kHalfPi, 0},
        Fails("AsnAboveWindow", "ASN", 1.01),
        Fails("AsnBelowWindow", "ASN", -1.01),
        Fails("AsnOfHuge", "ASN", 1e30),
        Fails("AsnOfNegativeHuge", "ASN", -1e30),
        FunctionCase{"AsnOfOne", "ASN", 1, kHalfPi, 0},
        FunctionCase{"AsnOfZero", "ASN", 0, Real(), 0},
        FunctionCase{"AsnOfHalf", "ASN", 0.5, R(kPiDouble / 6), 1e-10},
        FunctionCase{"AsnNearMinusOne", "ASN", -0.99999, R(-1.5663241871131188), 1e-8},
        FunctionCase{"AsnNearOne", "ASN", 0.99999, R(1.5663241871131188), 1e-8},
        FunctionCase{"AsnOfMinusOneIsMinusHalfPi", "ASN", -1, -kHalfPi, 0},
        Fails("AsnOfThree", "ASN", 3),
        Fails("AsnBelowMinusOne", "ASN", -1.5),
        FunctionCase{"LogOfHundred", "LOG", 100, R(2), 1e-11},
        FunctionCase{"LogOfOne", "LOG", 1, Real(), 0},
        FunctionCase{"LogOfTiny", "LOG", 1e-30, R(-30), 1e-9},
        Fails("LogOfZero", "LOG", 0),
        Fails("LogOfNegative", "LOG", -1)),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A function works on the top slot only, and its failure leaves the
// partial value below.
TEST(FunctionStackTest, WorksOnTopSlotOnly) {
  // SQR turns the 16 in slot 2 into 4 and leaves the 3 in slot 1 alone, so the sum is 7.
  const Outcome sum = testing_postfix::Evaluate("3 X SQR +", {16});
  EXPECT_EQ(sum.value, Real::FromInt(7));
  EXPECT_FALSE(sum.failed);
  // LNE of 0 fails in slot 2 before the '+' is reached, so slot 1 still holds 3 and the outcome is
  // that 3 with the flag set.
  const Outcome partial = testing_postfix::Evaluate("3 X LNE +", {0});
  EXPECT_EQ(partial.value, Real::FromInt(3));
  EXPECT_TRUE(partial.failed);
}

}  // namespace
}  // namespace tarnwhistle
