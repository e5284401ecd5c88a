// The reference evaluator against closed forms: each rule of the language
// on its own row, and the root finder on a root, a jump and a free range.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluator/function_value.h"
#include "reference/compiled_equation.h"
#include "reference/reference_equation.h"
#include "reference/reference_roots.h"

namespace tarnwhistle::reference {
namespace {

// One case: the equation's text, the texts of its variables' values and the double put in for X.
// An empty expected demands that the point certainly has no value, not merely that it may have
// none.
struct ValueRow {
  const char* name;
  std::string equation;
  std::vector<GivenText> values;
  double x;
  std::optional<double> expected;  // nothing: the point has no value
  UnknownRule rule = UnknownRule::kAsWritten;
};

// Rounds to the nearest Real and back, so that an expected value starts from the constant as it is
// stored and not from the double written in the row.
double Real40(double d) { return Real::Nearest(d).ToDouble(); }

class ReferenceValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(ReferenceValue, MatchesClosedForm) {
  const ValueRow& row = GetParam();
  const auto compiled = CompileEquation(row.equation, row.values, "X");
  ASSERT_TRUE(compiled) << compiled.error();
  const ReferenceEquation equation(compiled->rpn, compiled->variables, compiled->unknown,
                                   row.rule);
  const BallValue value = equation.At(row.x);
  if (!row.expected) {
    EXPECT_TRUE(value.all_fail) << value.value.Text();
    return;
  }
  // A point whose state stays undecided at the last precision can keep may_fail set, so both flags
  // must be clear before the value means anything.
  ASSERT_FALSE(value.all_fail || value.may_fail);
  const double e = *row.expected;
  // For an expected 0 this tolerance is 0, so the ball's middle must be exactly 0. In the width
  // check that follows, 1e-300 lets a ball of zero width pass the strict comparison.
  EXPECT_NEAR(value.value.Middle(), e, std::fabs(e) * 1e-15) << value.value.Text();
  EXPECT_LT(value.value.Upper() - value.value.Lower(), std::fabs(e) * 1e-15 + 1e-300);
}

// In the power rows the size comes from the full exponent and the sign from its truncated part:
// 4^2.5 = 32 stays positive because 2 is even, and 4^3.5 = 128 turns negative because 3 is odd.
// COT fails at 0.5e-4 because the sine there is below the guard of 1E-4. The arc rows sit 5e-7
// outside [-1, 1], where the window still answers, and 0.01 outside, where it does not. The last
// three rows differ in rule or in X: 0.5e-6 is within 1E-6 of 0 and can be dropped, 2e-6 is not.
const ValueRow kValueRows[] = {
    {"OddPowerOfNegative", "X^3", {}, -2, -8.0},
    {"EvenPowerOfNegative", "X^2", {}, -3, 9.0},
    {"SignFromTruncatedExponent", "X^2.5", {}, -4, 32.0},
    {"OddTruncatedExponent", "X^3.5", {}, -4, -128.0},
    {"ZeroToNegativePower", "X^(-1)", {}, 0, 0.0},
    {"IntTruncates", "INT(X)", {}, -2.5, -2.0},
    {"SgnAtItsStep", "SGN(X-0.5)", {}, 0.5, 0.0},
    {"TanGuard", "TAN(X)", {}, Real40(M_PI / 2), std::nullopt},
    {"TanBesideGuard", "TAN(X)", {}, 1, std::tan(1.0)},
    {"CotGuard", "COT(X)", {}, 0.5e-4, std::nullopt},
    {"SqrOfNegative", "SQR(X)", {}, -1, std::nullopt},
    {"LneOfZero", "LNE(X)", {}, 0, std::nullopt},
    // The language's LOG divides by the Real ln 10.
    {"CommonLogarithm", "LOG(X)", {}, 1000, std::log(1000.0) / LnOfTen().ToDouble()},
    {"AsnInWindow", "ASN(X)", {}, 1.0000005, kHalfPi.ToDouble()},
    {"AsnInLowerWindow", "ASN(X)", {}, -1.0000005, -kHalfPi.ToDouble()},
    {"AsnBeyondWindow", "ASN(X)", {}, 1.01, std::nullopt},
    {"AsnBelowWindow", "ASN(X)", {}, -1.01, std::nullopt},
    {"AcsInLowerWindow", "ACS(X)", {}, -1.0000005, kPi.ToDouble()},
    // The language's ACS is the Real kHalfPi less the arc sine.
    {"AcsInside", "ACS(X)", {}, 0.5, kHalfPi.ToDouble() - M_PI / 6},
    {"IntBeyondTheReals", "INT(EXP(EXP(X)))", {}, 100, std::nullopt},
    {"ExpOverflowFails", "EXP(X)", {}, 89, std::nullopt},
    {"ExpUnderflowIsZero", "EXP(X)", {}, -100, 0.0},
    {"ProductOverflowFails", "X*X", {}, 1e20, std::nullopt},
    {"DivisionByZero", "1/X", {}, 0, std::nullopt},
    {"ValueAsStoredReal", "X*C", {{"C", "0.1"}}, 3, 3 * Real40(0.1)},
    {"ConstantAsStoredReal", "X*0.1", {}, 3, 3 * Real40(0.1)},
    {"PiAsStoredReal", "X-PI", {}, 0, -kPi.ToDouble()},
    {"UnknownAsWritten", "X+1", {}, 0.5e-6, 1.0000005},
    {"UnknownNearZeroIsZero", "X+1", {}, 0.5e-6, 1.0, UnknownRule::kNearZeroIsZero},
    {"UnknownBeyondNearZero", "X+1", {}, 2e-6, 1.000002, UnknownRule::kNearZeroIsZero},
};

// The name column becomes part of the test's name, so GoogleTest needs each entry to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ReferenceValue, ::testing::ValuesIn(kValueRows),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The result keeps references to the compiled expression and variables, so `compiled` must outlive
// it; the callers hold theirs in a local variable. The rule is left at kAsWritten.
ReferenceEquation EquationOf(const CompiledEquation& compiled) {
  return ReferenceEquation(compiled.rpn, compiled.variables, compiled.unknown);
}

TEST(ReferenceValue, BetweenTwoRealsIsTheRational) {
  const auto compiled = CompileEquation("X*3", {}, "X");
  ASSERT_TRUE(compiled) << compiled.error();
  // X is 1 + (2 - 1) * 1 / 3 = 4/3, which no double holds, so At could not ask for this point;
  // times 3 it gives 4.
  const BallValue value =
      EquationOf(*compiled).Between(Real::FromInt(1), Real::FromInt(2), 1, 3);
  EXPECT_EQ(ContainmentIn(value.value, 4 - 1e-15, 4 + 1e-15), Containment::kInside);
  EXPECT_EQ(ContainmentIn(value.value, 4.1, 5), Containment::kOutside);
}

// How a containment test asks: the truth at a rational inside a stretch
// against the program's bounds over it.
TEST(ReferenceValue, AllowsTellsBoundsThatHoldTheTruth) {
  const auto compiled = CompileEquation("1/X", {}, "X");
  ASSERT_TRUE(compiled) << compiled.error();
  const ReferenceEquation equation = EquationOf(*compiled);
  const BallValue third = equation.Between(Real::FromInt(2), Real::FromInt(4), 1, 2);  // 1/3
  const Real low = Real::Nearest(0.3333333333);
  const Real high = Real::Nearest(0.3333333334);
  EXPECT_EQ(Allows(RealInterval::Between(low, high), third), Containment::kInside);
  // Both bounds are the Real nearest 0.3333333333, which lies below 1/3, so the truth is certainly
  // outside.
  EXPECT_EQ(Allows(RealInterval::Between(low, low), third), Containment::kOutside);
  EXPECT_EQ(Allows(RealInterval::Nowhere(), third), Containment::kOutside);
  // 1/X has no value at 0, so bounds that do not admit failure are wrong there whatever their
  // numbers; marked with WithFailure, the same bounds allow it.
  const BallValue pole = equation.At(0.0);
  EXPECT_EQ(Allows(RealInterval::Between(low, high), pole), Containment::kOutside);
  EXPECT_EQ(Allows(WithFailure(RealInterval::Between(low, high), true), pole),
            Containment::kInside);
}

// Over a ball whose values reach far beyond the Reals, INT and the
// power's parity must still give an answer (FLINT aborts on truncating
// such ends): the ball may fail, and it still holds the value at a point
// inside it that has one.
TEST(ReferenceValue, TruncationOfABallBeyondTheRealsStillHoldsTheValue) {
  // Each stretch mixes points with and without a value, and `inside` is one that has a value. In
  // the first three rows EXP(EXP(X)) is e at X = 0 and overflows far below 100, so INT gives 2 at
  // `inside`. In the last two LNE fails for X <= 0, and at 0.5 it is about -0.69, which truncates
  // to 0, an even exponent.
  struct Row {
    const char* equation;
    double low, high, inside;
  };
  const Row rows[] = {
      {"INT(EXP(EXP(X)))", 0, 100, 0},
      {"(0-2)^EXP(EXP(X))", 0, 100, 0},
      {"(0-2)^(0-EXP(EXP(X)))", 0, 100, 0},
      {"INT(LNE(X))", -1, 1, 0.5},
      {"(0-2)^LNE(X)", -1, 1, 0.5},
  };
  for (const Row& row : rows) {
    const auto compiled = CompileEquation(row.equation, {}, "X");
    ASSERT_TRUE(compiled) << compiled.error();
    const ReferenceEquation equation = EquationOf(*compiled);
    const BallValue over = equation.Over(Ball::Between(row.low, row.high, 128), 128);
    const BallValue point = equation.At(row.inside);
    EXPECT_TRUE(over.may_fail) << row.equation;
    EXPECT_FALSE(over.all_fail) << row.equation;
    // The point itself must be decided, or the containment check that follows would compare
    // against a meaningless ball.
    ASSERT_FALSE(point.may_fail || point.all_fail) << row.equation;
    EXPECT_TRUE(arb_contains(over.value.get(), point.value.get()))
        << row.equation << ": " << over.value.Text() << " against " << point.value.Text();
  }
}

TEST(ReferenceValue, StepStraddledIsUndecidedNotAValue) {
  const auto compiled = CompileEquation("SGN(X)", {}, "X");
  ASSERT_TRUE(compiled) << compiled.error();
  // Over [-1, 1] SGN takes the values -1, 0 and 1, so the ball must hold all three and no single
  // sign can be given.
  const BallValue over = EquationOf(*compiled).Over(Ball::Between(-1, 1, 128), 128);
  EXPECT_TRUE(over.may_jump);
  EXPECT_EQ(ReferenceEquation::SignOf(over), Sign::kUndecided);
}

TEST(ReferenceRoots, RefinesASimpleRootOfTheStoredConstant) {
  const auto compiled = CompileEquation("X*X-C", {{"C", "68.847"}}, "X");
  ASSERT_TRUE(compiled) << compiled.error();
  // The ends give -68.847 and about 31.15, the change of sign that RefineRoot needs to start.
  const auto root = RefineRoot(EquationOf(*compiled), 0, 10);
  ASSERT_TRUE(root);
  // The root belongs to the stored Real, so the truth is the square root of the rounded constant,
  // not of the decimal 68.847.
  const double truth = std::sqrt(Real40(68.847));
  EXPECT_LE(root->low, truth);
  EXPECT_GE(root->high, truth);
  EXPECT_LE(root->high - root->low, truth * kRootWidth);
}

TEST(ReferenceRoots, FindsAnExactZeroAtAStep) {
  const auto compiled = CompileEquation("SGN(X-0.5)", {}, "X");
  ASSERT_TRUE(compiled) << compiled.error();
  // The first midpoint of [0, 1] is 0.5, where SGN is exactly 0, so RefineRoot returns there and
  // never reaches its check for a jump.
  const auto root = RefineRoot(EquationOf(*compiled), 0, 1);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->exact);
  EXPECT_EQ(root->low, 0.5);
}

TEST(ReferenceRoots, AJumpIsNoRoot) {
  // The first text goes from -0.7 to 1.3 and the second from -5 to about 1.67, so the signs at the
  // ends alone would suggest a root near 0.3.
  for (const char* text : {"SGN(X-0.3)+0.3", "1/(X-0.3)", "INT(X)-0.5"}) {
    const auto compiled = CompileEquation(text, {}, "X");
    ASSERT_TRUE(compiled) << compiled.error();
    EXPECT_FALSE(RefineRoot(EquationOf(*compiled), 0.1, 0.9)) << text;
  }
}

TEST(ReferenceRoots, ProvesAFreeRangeAndNotARoot) {
  const auto free = CompileEquation("X*X+0.000000001", {}, "X");
  const auto root = CompileEquation("X*X-2", {}, "X");
  ASSERT_TRUE(free) << free.error();
  ASSERT_TRUE(root) << root.error();
  // The least value is 1e-9 at X = 0, so stretches around 0 must be split until their enclosures
  // are tight enough to exclude it.
  EXPECT_TRUE(ProvenRootFree(EquationOf(*free), -10, 10, 10000));
  // The roots near -1.414 and 1.414 lie in the range, so some stretch keeps 0 in its enclosure
  // however often it is split.
  EXPECT_FALSE(ProvenRootFree(EquationOf(*root), -10, 10, 10000));
}

TEST(ReferenceRoots, FindsRootsJumpsAndUndecidedStretches) {
  const auto sine = CompileEquation("SIN(X)", {}, "X");
  const auto jump = CompileEquation("SGN(X-0.3)+0.3", {}, "X");
  const auto touch = CompileEquation("(X-1)^2", {}, "X");
  const auto flat = CompileEquation("(X*X-2)^2", {}, "X");
  ASSERT_TRUE(sine) << sine.error();
  ASSERT_TRUE(jump) << jump.error();
  ASSERT_TRUE(touch) << touch.error();
  ASSERT_TRUE(flat) << flat.error();

  const FoundRoots sines = FindRoots(EquationOf(*sine), 1, 10);
  // Pi, 2 pi and 3 pi lie in [1, 10]; 4 pi, about 12.57, does not.
  ASSERT_EQ(sines.roots.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    const RootBracket& root = sines.roots[static_cast<size_t>(k - 1)];
    EXPECT_LE(root.low, k * M_PI);
    // M_PI is already a rounded pi and the product rounds again, hence the small slack.
    EXPECT_GE(root.high, k * M_PI * (1 - 1e-16));
  }
  EXPECT_TRUE(sines.undecided.empty() && sines.jumps.empty() && sines.complete);

  // The equation is -0.7 below the step, 0.3 on it and 1.3 above it, never 0, so the change of
  // sign must be listed as a jump.
  const FoundRoots jumps = FindRoots(EquationOf(*jump), -1, 1);
  EXPECT_TRUE(jumps.roots.empty());
  ASSERT_EQ(jumps.jumps.size(), 1u);
  EXPECT_LE(jumps.jumps[0].first, Real40(0.3));  // the stored 0.3
  EXPECT_GE(jumps.jumps[0].second, Real40(0.3));

  // A touching root at 1, a Real: its exact zero is found.
  const FoundRoots touching = FindRoots(EquationOf(*touch), 0, 2.5);
  // (X-1)^2 is positive on both sides of 1, so no change of sign reveals this root; only the test
  // for an exact zero in Leaf can. It must also be listed once, even if several leaves touch it.
  ASSERT_EQ(touching.roots.size(), 1u);
  EXPECT_TRUE(touching.roots[0].exact);
  EXPECT_EQ(touching.roots[0].low, 1);

  // One at the square root of 2 lies between the doubles: undecided there.
  const FoundRoots undecided = FindRoots(EquationOf(*flat), 0, 2.5);
  // The square root of 2 is irrational, so the equation is above 0 at every double and neither an
  // exact zero nor a change of sign can turn up.
  EXPECT_TRUE(undecided.roots.empty());
  // Neighbouring leaves that cannot be decided are merged where they touch, which leaves one
  // stretch around the root.
  ASSERT_EQ(undecided.undecided.size(), 1u);
  EXPECT_LE(undecided.undecided[0].first, std::sqrt(2.0));
  EXPECT_GE(undecided.undecided[0].second, std::sqrt(2.0));
}

}  // namespace
}  // namespace tarnwhistle::reference
