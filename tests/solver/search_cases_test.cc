// Whole searches: what the user sees on the progress row and in the list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

constexpr char kTooMany[] =
    "Looking for solutions \n\n"
    "      Equation has too many possible solutions.\n"
    "       Please decrease the width of the range.\n\n";

struct SearchCase {
  const char* name;
  RpnExpression rpn;
  const char* low;
  const char* high;
  std::vector<double> solutions;
  std::string transcript;
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsTheSolutionsWithTheirMarks) {
  const SearchCase& c = GetParam();
  SolverHarness harness(c.rpn, c.low, c.high);
  harness.context().Run();
  EXPECT_EQ(harness.transcript(), c.transcript);
  const std::vector<double> found = harness.SolutionValues();
  ASSERT_EQ(found.size(), c.solutions.size());
  for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.solutions[i], 1e-6) << i;
}

// X^2 + c, written X 2 ^ c +
RpnExpression SquarePlus(const char* c) { return Rpn({Var(1), Num("2"), Op(kPower), Num(c), Op(kAdd)}); }

const SearchCase kSearchCases[] = {
    {"DownwardRangePassesNoCandidate", SquareMinusTwo(), "10", "-10", {}, "Looking for solutions .......\n"},
    {"RootOnASampleIsTheSampleItself", XMinus("5"), "0", "10", {5}, "Looking for solutions ...:.\n"},
    {"RootAtTheLowEnd", XMinus("5"), "5", "10", {5}, "Looking for solutions ..:\n"},
    {"NoRealRoot", SquarePlus("1"), "-10", "10", {}, "Looking for solutions ...\n"},
    {"DoubleRootBetweenSamples", Rpn({Var(1), Num("2"), Op(kPower)}), "-10", "10.1", {0},
     "Looking for solutions ...:\n"},
    {"HoldsEverywhere", Rpn({Var(1), Var(1), Op(kNegate), Op(kAdd)}), "-10", "10", {}, kTooMany},
    {"HoldsWhereverDefined",
     Rpn({Var(1), Num("1"), Var(1), Op(kDivide), Op(kMultiply), Num("1"), Op(kNegate), Op(kAdd)}),
     "-3", "3", {}, kTooMany},
    {"LogarithmDomainEdge", Rpn({Var(1), Fn(kLne)}), "-5", "5", {1}, "Looking for solutions .....:.\n"},
    {"RootAboveTheLastSample", XMinus("9.9"), "0", "10", {}, "Looking for solutions .\n"},
    {"RootBetweenTheFirstTwoSamples", XMinus("9.1"), "9", "20", {}, "Looking for solutions .\n"},
    {"RootOnTheLastSample", XMinus("9.8"), "0", "10", {}, "Looking for solutions ...\n"},
    // 1000*((X-0.005)^2 - 0.000009) dips through zero at 0.002 and 0.008,
    // both inside the one fine interval [-0.016, 0.016].
    {"TwoCrossingsInsideOneFineInterval",
     Rpn({Num("1000"), Var(1), Num("0.005"), Op(kNegate), Op(kAdd), Num("2"), Op(kPower),
          Num("0.000009"), Op(kNegate), Op(kAdd), Op(kMultiply)}),
     "-10", "10", {0.002, 0.008}, "Looking for solutions ....:.:\n"},
    // SGN(X-0.5): the samples are flat on both sides of the jump, so a
    // crossing record reaches Newton with no slope at all.
    {"StepShapedEquation", Rpn({Var(1), Num("0.5"), Op(kNegate), Op(kAdd), Fn(kSgn)}), "-10", "10",
     {}, "Looking for solutions .....\n"},
    {"EqualEndsOnTheRoot", XMinus("5"), "5", "5", {5}, "Looking for solutions .:\n"},
    {"EqualEndsBesideTheRoot", XMinus("4"), "5", "5", {}, "Looking for solutions .\n"},
    {"EqualEndsWhereUndefined", Rpn({Num("1"), Var(1), Op(kDivide)}), "0", "0", {},
     "Looking for solutions .\n"},
    // EXP(X) - 1: EXP is beyond the numbers from the 49th sample on.
    {"OverflowAtSomeSamples", Rpn({Var(1), Fn(kExp), Num("1"), Op(kSubtract)}), "-100", "100", {0},
     "Looking for solutions ......:..\n"},
    // X*EXP(X) - 5
    {"OverflowBesideTheRoot",
     Rpn({Var(1), Var(1), Fn(kExp), Op(kMultiply), Num("5"), Op(kSubtract)}), "-10", "100",
     {1.326724665}, "Looking for solutions .......:.\n"},
    // (-2)^X: the sign of the power needs an integer part of 32 bits.
    {"OverflowEverywhere", Rpn({Num("2"), Op(kNegate), Var(1), Op(kPower)}), "1E10", "2E10", {},
     "Looking for solutions .\n"},
};

INSTANTIATE_TEST_SUITE_P(Equations, SearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tarnwhistle::testing
