// X^2-2=0 searched from -10 to 10, followed step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

constexpr double kRounding = 1e-9;  // what 25 additions of the spacing leave

struct Interval {
  double low;
  double high;
};

void ExpectRecord(const CriticalRecord& record, Interval expected, CriticalStatus status) {
  EXPECT_NEAR(record.low_x.ToDouble(), expected.low, kRounding);
  EXPECT_NEAR(record.high_x.ToDouble(), expected.high, kRounding);
  EXPECT_EQ(record.status, status);
}

TEST(WorkedExample, CoarsePassSamplesFiftyPointsBelowTheTopAndTheTop) {
  SolverHarness harness(SquareMinusTwo(), "-10", "10");
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  EXPECT_EQ(context.PointForTesting(1).x, R("-10"));
  EXPECT_EQ(context.PointForTesting(1).slope, Real());
  EXPECT_NEAR(context.PointForTesting(2).x.ToDouble(), -9.6, kRounding);
  EXPECT_NEAR(context.PointForTesting(50).x.ToDouble(), 9.6, kRounding);
  // The top end itself closes the gap behind the last sample.
  EXPECT_EQ(context.top_end_for_testing().x, R("10"));
  EXPECT_NEAR(context.top_end_for_testing().y.ToDouble(), 98, 1e-6);
  EXPECT_FALSE(context.top_end_for_testing().failed);
  // The running value passes close to 0 without landing on it; the sample
  // keeps it, while the equation was evaluated at 0.
  EXPECT_NE(context.PointForTesting(26).x, Real());
  EXPECT_EQ(context.PointForTesting(26).y, R("-2"));
  EXPECT_NEAR(context.PointForTesting(2).slope.ToDouble(), -19.6, 1e-6);
}

TEST(WorkedExample, CoarsePassFindsTwoCrossingsAndTheTurn) {
  SolverHarness harness(SquareMinusTwo(), "-10", "10");
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  context.FindCritical(CriticalStatus::kCoarse);
  ASSERT_EQ(context.critical_count_for_testing(), 3);
  ExpectRecord(context.CriticalForTesting(1), {-2, -1.2}, CriticalStatus::kCoarse);
  ExpectRecord(context.CriticalForTesting(2), {-0.4, 0.4}, CriticalStatus::kCoarse);
  ExpectRecord(context.CriticalForTesting(3), {0.8, 1.6}, CriticalStatus::kCoarse);
}

TEST(WorkedExample, RefinementsAppendOneFineRecordEach) {
  SolverHarness harness(SquareMinusTwo(), "-10", "10");
  SampledSearch& context = harness.context();
  context.Run();
  ASSERT_EQ(context.critical_count_for_testing(), 6);
  ExpectRecord(context.CriticalForTesting(4), {-1.44, -1.408}, CriticalStatus::kFine);
  ExpectRecord(context.CriticalForTesting(5), {-0.016, 0.016}, CriticalStatus::kFine);
  ExpectRecord(context.CriticalForTesting(6), {1.392, 1.424}, CriticalStatus::kFine);
  EXPECT_EQ(context.CriticalForTesting(7).status, CriticalStatus::kEmpty);

  const CriticalRecord& crossing = context.CriticalForTesting(4);
  EXPECT_NEAR(crossing.low_y.ToDouble(), 0.0736, 1e-9);
  EXPECT_NEAR(crossing.high_y.ToDouble(), -0.017536, 1e-9);
  EXPECT_NEAR(crossing.low_slope.ToDouble(), -2.896, 1e-6);
  EXPECT_LT(crossing.high_slope, Real());
  // The first Newton step along the sampled slope.
  const Real first_step = crossing.low_x - crossing.low_y / crossing.low_slope;
  EXPECT_NEAR(first_step.ToDouble(), -1.414586, 5e-7);

  const CriticalRecord& turn = context.CriticalForTesting(5);
  EXPECT_NEAR(turn.low_y.ToDouble(), -1.999744, 1e-9);
  EXPECT_NEAR(turn.high_y.ToDouble(), -1.999744, 1e-9);
  EXPECT_LT(turn.low_slope, Real());
  EXPECT_GT(turn.high_slope, Real());
}

TEST(WorkedExample, ProgressMarksAndSolutionsInOrderOfAcceptance) {
  SolverHarness harness(SquareMinusTwo(), "-10", "10");
  harness.context().Run();
  EXPECT_EQ(harness.transcript(), "Looking for solutions .....:..:\n");
  ASSERT_EQ(harness.solutions().count, 2);
  EXPECT_NEAR(harness.solutions().Solution(1).ToDouble(), -1.41421356, 1e-6);
  EXPECT_NEAR(harness.solutions().Solution(2).ToDouble(), 1.41421356, 1e-6);
  for (int i = 3; i <= SolutionList::kCapacity; ++i) {
    EXPECT_EQ(harness.solutions().Solution(i), Real());
  }
}

// The trace shows what the marks only count: four Newton steps on each
// crossing, and fifteen halvings on the turn at 0 that end with nothing.
TEST(WorkedExample, TraceShowsTheNewtonStepsAndTheHalvings) {
  SolverHarness harness(SquareMinusTwo(), "-10", "10", "/t");
  harness.context().Run();
  const std::vector<std::string> lines = harness.Lines();

  // The coarse pass's lines end with the top end's value, after sample
  // 49's; then come its mark and the first refinement's.
  auto top = std::find(lines.begin(), lines.end(), "  Top           10.00000 :        98.00000");
  ASSERT_NE(top, lines.end());
  EXPECT_EQ(top[-1], "  Points         9.20000 :        82.64000");
  EXPECT_EQ(top[1].substr(0, 13), "..LoadPoints ");

  auto start = std::find(lines.begin(), lines.end(), "Newton -1.4400000000E+00:-1.4080000000E+00");
  ASSERT_NE(start, lines.end());
  // The progress mark comes between the entry line and the first step.
  EXPECT_EQ(start[1], ".Newton -1.44000 :  0.07360   -1.41459 :  0.00105   -2.85459    0.07255");
  for (int step = 2; step <= 4; ++step) EXPECT_EQ(start[step].substr(0, 7), "Newton ");
  EXPECT_EQ(start[5], "LoadSolv   -1.41421");

  auto bin = std::find(lines.begin(), lines.end(),
                       "BinSearch        -0.01600 :         0.01600");
  ASSERT_NE(bin, lines.end());
  ASSERT_EQ(bin[1].substr(0, 11), ".    Bin   ");
  int halvings = 1;
  while (bin[halvings + 1].substr(0, 10) == "    Bin   ") ++halvings;
  EXPECT_EQ(halvings, 15);
  EXPECT_EQ(bin[halvings], "    Bin           0.00000 :        -2.00000");
  EXPECT_EQ(bin[halvings + 1].substr(0, 9), "Evaluate ");  // nothing offered
  EXPECT_EQ(harness.context().critical_count_for_testing(), 6);           // nothing appended
}

}  // namespace
}  // namespace tarnwhistle::testing
