// Newton, BinSearch, the sign search and the limits of the search on whole
// runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/sampled/sampled_search.h"
#include "solver/search.h"
#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

// One method on one record, and how near the root its answer lies: Newton
// stops where its steps change the value by less than 1E-6, the sign search
// where the numbers allow no narrower bracket.
struct MethodCase {
  const char* name;
  void (SampledSearch::*method)(CriticalRecord);
  RpnExpression rpn;
  const char* low;
  const char* high;
  CriticalRecord record;
  std::vector<double> solutions;
  double tolerance;
};

class MethodTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(MethodTest, OffersOnlyARoot) {
  const MethodCase& c = GetParam();
  SolverHarness harness(c.rpn, c.low, c.high);
  (harness.context().*c.method)(c.record);
  const std::vector<double> found = harness.SolutionValues();
  ASSERT_EQ(found.size(), c.solutions.size());
  for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.solutions[i], c.tolerance);
  // The method's mark, and one for each solution taken.
  EXPECT_EQ(harness.transcript(), "." + std::string(found.size(), ':'));
}

constexpr auto kNewton = &SampledSearch::Newton;
constexpr auto kSignSearch = &SampledSearch::SignSearch;
constexpr double kSettled = 1e-6;
constexpr double kExact = 1e-9;

const MethodCase kMethodCases[] = {
    {"SettlesOnTheCrossing", kNewton, SquareMinusTwo(), "-10", "10",
     Record("-1.44", "-1.408", "0.0736", "-0.017536", "-2.896", "-2.896"), {-1.41421356},
     kSettled},
    // A flat start would divide by zero; it points nowhere, and halving
    // within the bracket finds the root.
    {"ZeroStartingSlope", kNewton, XMinus("0.5"), "-10", "10",
     Record("0", "1", "-0.5", "0.5", "0", "0"), {0.5}, kExact},
    {"RootOutsideTheRange", kNewton, SquareMinusTwo(), "0", "10",
     Record("-1.44", "-1.408", "0.0736", "-0.017536", "-2.896", "-2.896"), {}, kSettled},
    // The first step leaves the logarithm's domain; the root at 1 is lost.
    {"StepOutOfTheDomain", kNewton, Rpn({Var(1), Fn(kLne)}), "-10", "10",
     Record("2", "3", "0.693147", "1.098612", "0.1", "0.1"), {}, kSettled},
    // A start so steep that the steps cannot move the unknown settles at
    // once, where the value is -5: that is no root, but the record still
    // brackets one, which halving finds.
    {"SettlesWithoutMoving", kNewton, XMinus("5"), "-10", "10",
     Record("0", "10", "-5", "5", "1E15", "1E15"), {5}, kExact},
    // X^3-2*X-5 on a record as wide as the numbers allow: the secant runs
    // out of steps, and halving goes on to the root.
    {"SecantOutOfSteps", kNewton,
     Rpn({Var(1), Num("3"), Op(kPower), Num("2"), Var(1), Op(kMultiply), Op(kSubtract), Num("5"),
          Op(kSubtract)}),
     "-1E10", "1E10", Record("-1E10", "1E10", "-1E30", "1E30", "1E20", "1E20"),
     {2.0945514815}, kExact},
    // ABS(X-2/3)^0.2*SGN(2/3-X): the secant leaves the bracket at the cusp.
    {"SecantLeavesTheBracket", kNewton,
     Rpn({Var(1), Num("2"), Num("3"), Op(kDivide), Op(kSubtract), Fn(kAbs), Num("0.2"),
          Op(kPower), Num("2"), Num("3"), Op(kDivide), Var(1), Op(kSubtract), Fn(kSgn),
          Op(kMultiply)}),
     "-1", "1", Record("0.6", "0.7", "0.574349", "-0.505099", "-3", "-3"), {2.0 / 3}, kExact},
    // SIN(X) - 0.9999 falls through zero just behind its peak, where
    // Newton's steps would settle 2E-6 short.
    {"CrossingBesideAPeak", kSignSearch, Rpn({Var(1), Fn(kSin), Num("0.9999"), Op(kSubtract)}),
     "-10", "10", Record("1.568", "1.6", "0.0000970", "-0.000331", "0.0018", "-0.0128"),
     {1.58493858027}, kExact},
    // 1E9*(X - 0.1234567): the last bracket's values are far above 1E-6,
    // but a billionth of the ends'.
    {"SteepCrossing", kSignSearch,
     Rpn({Num("1000000000"), Var(1), Num("0.1234567"), Op(kSubtract), Op(kMultiply)}), "-10", "10",
     Record("0.1", "0.15", "-23456700", "26543300", "1", "-1"), {0.1234567}, kExact},
    // SGN(X - 0.5) jumps through 0 at 0.5 itself, which is a solution;
    // INT(X) - 0.5 jumps over it at 1; 1/(X - 0.3) passes a pole.
    {"JumpThroughZero", kSignSearch, Rpn({Var(1), Num("0.5"), Op(kSubtract), Fn(kSgn)}), "-10",
     "10", Record("0.4", "0.6", "-1", "1", "0", "1"), {0.5}, 0},
    {"JumpOverZero", kSignSearch, Rpn({Var(1), Fn(kInt), Num("0.5"), Op(kSubtract)}), "-10", "10",
     Record("0.9", "1.1", "-0.5", "0.5", "0", "1"), {}, kExact},
    {"Pole", kSignSearch, Rpn({Num("1"), Var(1), Num("0.3"), Op(kSubtract), Op(kDivide)}), "-10",
     "10", Record("0.2", "0.4", "-10", "10", "-100", "-100"), {}, kExact},
};

INSTANTIATE_TEST_SUITE_P(Records, MethodTest, ::testing::ValuesIn(kMethodCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SignSearch, TraceShowsEveryHalving) {
  SolverHarness harness(XMinus("0.3"), "-10", "10", "/t");
  harness.context().SignSearch(Record("0", "1", "-0.3", "0.7", "1", "-1"));
  const std::vector<std::string> lines = harness.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "SignSearch         0.00000 :         1.00000");
  EXPECT_EQ(lines[1], ".    Sign          0.50000 :         0.20000");
  EXPECT_EQ(lines[2], "    Sign          0.25000 :        -0.05000");
  EXPECT_EQ(lines[lines.size() - 2], "LoadSolv    0.30000");
  // One halving for each bit down to the bracket's last.
  EXPECT_GT(lines.size(), 38u);
}

TEST(BinSearch, EquallyFlatHalvesKeepTheUpperSide) {
  SolverHarness harness(Rpn({Var(1), Num("2"), Op(kPower), Num("1"), Op(kAdd)}), "-10", "10", "/t");
  harness.context().BinSearch(Record("-0.016", "0.016", "1.000256", "1.000256", "-0.032", "0.032"));
  const std::vector<std::string> lines = harness.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "BinSearch        -0.01600 :         0.01600");
  EXPECT_EQ(lines[1], ".    Bin           0.00000 :         1.00000");
  EXPECT_EQ(lines[2], "    Bin           0.00800 :         1.00006");
  EXPECT_EQ(harness.context().critical_count_for_testing(), 0);
  EXPECT_EQ(harness.solutions().count, 0);
}

// 1000*((X-0.005)^2 - 0.000009): both crossings, 0.002 and 0.008, lie
// inside the fine record [-0.016, 0.016], whose ends are both positive.
RpnExpression Dip() {
  return Rpn({Num("1000"), Var(1), Num("0.005"), Op(kNegate), Op(kAdd), Num("2"), Op(kPower),
              Num("0.000009"), Op(kNegate), Op(kAdd), Op(kMultiply)});
}

TEST(BinSearch, TurnBeyondZeroAppendsTwoBracketsForNewton) {
  SolverHarness harness(Dip(), "-10", "10");
  SampledSearch& context = harness.context();
  context.Run();
  ASSERT_EQ(context.critical_count_for_testing(), 4);  // coarse, fine, and the two brackets
  const CriticalRecord& fine = context.CriticalForTesting(2);
  const CriticalRecord& lower = context.CriticalForTesting(3);
  const CriticalRecord& upper = context.CriticalForTesting(4);
  EXPECT_EQ(lower.low_x, fine.low_x);
  EXPECT_EQ(lower.high_x, upper.low_x);
  EXPECT_EQ(upper.high_x, fine.high_x);
  EXPECT_LT(lower.high_y, Real());
  for (const CriticalRecord* bracket : {&lower, &upper}) {
    EXPECT_EQ(bracket->status, CriticalStatus::kFine);
    // Newton gets a slope to start with, of the crossing's own sign.
    EXPECT_EQ(RealSign(bracket->low_slope), RealSign(bracket->high_slope));
    EXPECT_EQ(RealSign(bracket->low_slope), RealSign(bracket->high_y - bracket->low_y));
    EXPECT_NE(bracket->low_slope, Real());
  }
  ASSERT_EQ(harness.solutions().count, 2);
  EXPECT_NEAR(harness.solutions().Solution(1).ToDouble(), 0.002, 1e-6);
  EXPECT_NEAR(harness.solutions().Solution(2).ToDouble(), 0.008, 1e-6);
}

TEST(Search, StopsAtTwentySolutions) {
  SolverHarness harness(Rpn({Var(1), Fn(kSin)}), "1", "80");  // 25 roots
  harness.context().Run();
  const std::string& line = harness.transcript();
  ASSERT_EQ(harness.solutions().count, 20);
  EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 20);
  EXPECT_EQ(line.substr(line.size() - 2), ":\n");  // nothing examined after the 20th
  for (double root : harness.SolutionValues()) {
    EXPECT_NEAR(std::remainder(root, M_PI), 0.0, 1e-6) << root;
  }
}

// 2+SIN(100*X) turns at nearly every fine sample and never reaches zero.
TEST(Search, RecordsBeyondTheLastSlotAreDroppedAndSaid) {
  SolverHarness harness(Rpn({Num("2"), Num("100"), Var(1), Op(kMultiply), Fn(kSin), Op(kAdd)}),
                        "-10", "10");
  SampledSearch& context = harness.context();
  context.Run();
  EXPECT_TRUE(context.records_dropped_for_testing());
  EXPECT_EQ(context.critical_count_for_testing(), SampledSearch::kCriticalSlots);
  EXPECT_EQ(harness.solutions().count, 0);
  EXPECT_EQ(context.End(), SearchEnd::kRecordsDropped);
  const std::vector<std::string> lines = harness.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 24), "Looking for solutions ..");
}

TEST(Search, NoWordAboutDroppedRecordsWhenNoneWas) {
  SolverHarness harness(SquareMinusTwo(), "-10", "10");
  harness.context().Run();
  EXPECT_FALSE(harness.context().records_dropped_for_testing());
  EXPECT_EQ(harness.context().End(), SearchEnd::kComplete);
  EXPECT_EQ(harness.Lines().size(), 1u);
}

TEST(LoadPoints, IntervalWithoutWidthGivesFlatSamples) {
  SolverHarness harness(XMinus("5"), "5", "5");
  SampledSearch& context = harness.context();
  context.LoadPoints(R("5"), R("5"));
  for (int i = 1; i <= SampledSearch::kSamples; ++i) {
    EXPECT_EQ(context.PointForTesting(i).x, R("5"));
    EXPECT_EQ(context.PointForTesting(i).slope, Real());
  }
}

TEST(SolveRpnExpression, LeavesTheCallersRecordsAsTheyWere) {
  // X^2 - Y with Y = 7 and the unknown X holding 123 from before.
  const RpnExpression rpn =
      Rpn({Var(1), Num("2"), Op(kPower), Var(2), Op(kNegate), Op(kAdd)});
  VariableTable variables;
  variables.Entry(1).name = "X";
  variables.Entry(1).value = R("123");
  variables.Entry(2).name = "Y";
  variables.Entry(2).value = R("7");
  const VariableTable before = variables;
  const RpnExpression rpn_before = rpn;
  const SearchRange range{R("-10"), R("10")};
  MemoryConsole console;
  const SolutionList solutions =
      SolveRpnExpression(Problem(rpn, variables, 1, range), Tracer(console, TraceMode::kOff))
          .solutions;

  for (int i = 1; i <= VariableTable::kEntries; ++i) {
    EXPECT_EQ(variables.Entry(i).name, before.Entry(i).name);
    EXPECT_EQ(variables.Entry(i).value, before.Entry(i).value);
  }
  for (int p = 1; p <= RpnExpression::kPlaces; ++p) {
    EXPECT_EQ(rpn.Place(p).kind, rpn_before.Place(p).kind);
    EXPECT_EQ(rpn.Place(p).value, rpn_before.Place(p).value);
  }
  EXPECT_EQ(range.low, R("-10"));
  ASSERT_EQ(solutions.count, 2);
  EXPECT_NEAR(solutions.Solution(1).ToDouble(), -std::sqrt(7.0), 1e-6);
  EXPECT_NEAR(solutions.Solution(2).ToDouble(), std::sqrt(7.0), 1e-6);
}

}  // namespace
}  // namespace tarnwhistle::testing
