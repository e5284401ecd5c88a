// Overflow during a search: in the equation at one point, which then fails
// as a point without a value does, and in the search's own arithmetic on
// ranges and values as large as the numbers go. No run-time error leaves
// the search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/common/safe_arithmetic.h"
#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

// The largest value that a Real holds, written out.
constexpr char kLargest[] = "1.7E38";
constexpr char kMinusLargest[] = "-1.7E38";

TEST(Overflow, SampleBeyondTheNumbersHasNoValue) {
  SolverHarness harness(Rpn({Var(1), Fn(kExp)}), "-100", "100");
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  // EXP(88) still fits; EXP(92) does not.
  EXPECT_FALSE(context.PointForTesting(48).failed);
  EXPECT_TRUE(context.PointForTesting(49).failed);
  EXPECT_EQ(context.PointForTesting(49).y, Real::Nearest(9.9e25));
  EXPECT_TRUE(context.PointForTesting(50).failed);
}

// 1.5E38 * SGN(X - 0.1): a jump from one end of the numbers to the other.
TEST(Overflow, SlopeAcrossAJumpOfTheWholeRangeIsCapped) {
  SolverHarness harness(
      Rpn({Num("1.5E38"), Var(1), Num("0.1"), Op(kSubtract), Fn(kSgn), Op(kMultiply)}), "-10",
      "10");
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  EXPECT_EQ(context.PointForTesting(27).slope, kLargestReal);  // from 0 to 0.4
  EXPECT_EQ(context.PointForTesting(28).slope, Real());
}

TEST(Overflow, RangeAsWideAsTheNumbersIsSampled) {
  SolverHarness harness(Rpn({Var(1), Fn(kSin)}), kMinusLargest, kLargest);
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  EXPECT_EQ(context.PointForTesting(1).x, R(kMinusLargest));
  EXPECT_LT(context.PointForTesting(50).x, R(kLargest));
  EXPECT_GT(context.PointForTesting(50).x, R("1.6E38"));
}

CriticalRecord Capped(CriticalRecord record) {
  record.low_slope = record.high_slope = kLargestReal;
  return record;
}

struct NewtonCase {
  const char* name;
  RpnExpression rpn;
  CriticalRecord record;
  int16_t solutions;
  const char* solution = "1";  // with one solution
};

class NewtonOverflowTest : public ::testing::TestWithParam<NewtonCase> {};

// A step beyond the numbers ends Newton's steps; where the record brackets
// a change of sign, halving within it goes on to the root.
TEST_P(NewtonOverflowTest, EndsTheStepsWithoutOverflow) {
  const NewtonCase& c = GetParam();
  SolverHarness harness(c.rpn, kMinusLargest, kLargest);
  harness.context().Newton(c.record);
  EXPECT_EQ(harness.solutions().count, c.solutions);
  EXPECT_EQ(harness.transcript(), "." + std::string(static_cast<size_t>(c.solutions), ':'));
  if (c.solutions == 1) {
    // Within 1E-6 of 0 the unknown counts as 0.
    EXPECT_NEAR(harness.solutions().Solution(1).ToDouble(), R(c.solution).ToDouble(), 1e-6);
  }
}

const NewtonCase kNewtonCases[] = {
    // -1E30 / 1E-10 is beyond the numbers.
    {"StepBeyondTheNumbers", XMinus("1"), Record("0", "1", "-1E30", "1", "1E-10", "1E-10"), 1},
    // The step fits, but not the point it leads to; the ends have one sign.
    {"PointBeyondTheNumbers", XMinus("1"), Record("-1.6E38", "1", "1E38", "1", "1", "1"), 0},
    // A capped slope is too steep to step along.
    {"CappedSlope", XMinus("1"), Capped(Record("0", "1", "-1", "1", "1", "1")), 1},
    // 1E38 * SGN(X): the first step lands across the jump, and the values
    // differ by more than the numbers hold. The jump's own point, 0, is
    // exactly 0.
    {"RiseBeyondTheNumbers", Rpn({Num("1E38"), Var(1), Fn(kSgn), Op(kMultiply)}),
     Record("-1", "1", "-1E38", "1E38", "5E37", "5E37"), 1, "0"},
};

INSTANTIATE_TEST_SUITE_P(Records, NewtonOverflowTest, ::testing::ValuesIn(kNewtonCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The ends' sum is beyond the numbers; their midpoint is not.
TEST(Overflow, MidpointOfEndsNearTheLargestNumber) {
  SolverHarness harness(Rpn({Var(1), Fn(kSin)}), "1E38", kLargest, "/t");
  harness.context().BinSearch(Record("1.6E38", kLargest, "0.5", "0.5", "-1", "1"));
  const std::vector<std::string> lines = harness.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(0, 11), ".    Bin   ");
  EXPECT_NE(lines[1].find("165000000000000000000000000000000000000.00000"), std::string::npos);
}

TEST(Overflow, SolutionsAtBothEndsOfTheNumbersAreTwo) {
  SolverHarness harness(SquareMinusTwo(), kMinusLargest, kLargest);
  harness.context().OfferCandidate(R("-1.5E38"));
  harness.context().OfferCandidate(R("1.5E38"));
  EXPECT_EQ(harness.solutions().count, 2);
}

// Every value the search computes stays a Real, so sampling, halving and
// the recording rule all run on ranges out at the ends of the numbers.
TEST(Overflow, WholeSearchesNearTheLargestNumbers) {
  for (const char* low : {kMinusLargest, "1E38"}) {
    SolverHarness harness(Rpn({Var(1), Fn(kSin)}), low, kLargest);
    harness.context().Run();
    EXPECT_EQ(harness.transcript().back(), '\n') << low;
  }
}

}  // namespace
}  // namespace tarnwhistle::testing
