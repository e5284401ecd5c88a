// FindCritical on hand-made samples: which places are marked, and in what
// order the records come.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

struct Change {
  int sample;
  bool undefined;
  const char* y;
};

struct CriticalCase {
  const char* name;
  std::vector<Change> changes;
  // Each record as the numbers of its two samples.
  std::vector<std::pair<int, int>> records;
};

// Sample 51 stands for the top end.
constexpr int kTopEnd = SolverContext::kSamples + 1;

SamplePoint& Sample(SolverContext& context, int number) {
  return number == kTopEnd ? context.TopEnd : context.Point(number);
}

// A rising line well above zero: X = i, Y = 10 + i, slope 1 (0 for sample 1),
// up to the top end at 51. Alone it has no critical place.
void LoadRisingLine(SolverContext& context) {
  for (int i = 1; i <= kTopEnd; ++i) {
    Sample(context, i) = {Real::FromInt(i), Real::FromInt(10 + i), Real::FromInt(i == 1 ? 0 : 1),
                          false};
  }
}

class FindCriticalTest : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(FindCriticalTest, MarksTheSamplesAroundEachPlace) {
  SolverHarness harness(SquareMinusTwo(), "1", "51");
  SolverContext& context = harness.context();
  LoadRisingLine(context);
  for (const Change& change : GetParam().changes) {
    Sample(context, change.sample).Undefined = change.undefined;
    Sample(context, change.sample).Y = R(change.y);
  }
  context.FindCritical(CriticalStatus::Fine);

  const auto& expected = GetParam().records;
  ASSERT_EQ(context.CriticalCount, static_cast<int>(expected.size()));
  for (size_t r = 0; r < expected.size(); ++r) {
    const CriticalRecord& record = context.Critical(static_cast<int>(r) + 1);
    const SamplePoint& low = Sample(context, expected[r].first);
    const SamplePoint& high = Sample(context, expected[r].second);
    EXPECT_EQ(record.LowX, low.X) << r;
    EXPECT_EQ(record.HighX, high.X) << r;
    EXPECT_EQ(record.LowY, low.Y) << r;
    EXPECT_EQ(record.HighY, high.Y) << r;
    EXPECT_EQ(record.LowSlope, low.Slope) << r;
    EXPECT_EQ(record.HighSlope, high.Slope) << r;
    EXPECT_EQ(record.Status, CriticalStatus::Fine) << r;
  }
}

const CriticalCase kCriticalCases[] = {
    {"NothingHappens", {}, {}},
    // Leaving and re-entering the domain are both marked.
    {"OneUndefinedSample", {{10, true, "0"}}, {{8, 10}, {9, 11}}},
    {"TwoUndefinedSamples", {{10, true, "0"}, {11, true, "0"}}, {{8, 10}, {10, 12}}},
    // An undefined sample's value is never looked at, even when it is 0.
    {"UndefinedEndsAreNotNearZero", {{1, true, "0"}, {2, true, "0"}, {50, true, "0"}},
     {{1, 3}, {48, 50}}},
    {"ValueNearZeroInside", {{20, false, "0.0000009"}}, {{18, 20}, {19, 21}}},
    {"ValueJustNotNearZero", {{20, false, "0.000001"}}, {}},
    // A value of exactly 0 is a sign of its own.
    {"ChangeOfSignAtZero", {{20, false, "0"}}, {{18, 20}, {19, 21}}},
    {"ChangeOfSign", {{20, false, "-3"}, {21, false, "-2"}}, {{18, 20}, {20, 22}}},
    // The end rules come first, the first sample's before the last's.
    {"EndsBeforeInnerPlaces", {{30, false, "0.0000001"}, {50, false, "0"}, {1, false, "0"}},
     {{1, 2}, {49, 50}, {28, 30}, {29, 31}, {48, 50}}},
    // A change of sign between neighbours that no record spans gets one
    // of its own: samples 1 and 2, and the last sample and the top end.
    {"FirstPairCrossing", {{1, false, "-5"}}, {{1, 2}}},
    {"LastPairCrossing", {{51, false, "-5"}}, {{50, 51}}},
    {"TopEndNearZero", {{51, false, "-0.0000009"}}, {{50, 51}}},
    // A near-zero end is a place of its own already; an undefined one
    // tells nothing.
    {"FirstPairFromNearZero", {{1, false, "-0.0000009"}}, {{1, 2}}},
    {"LastPairFromNearZero", {{50, false, "0"}, {51, false, "-5"}}, {{49, 50}, {48, 50}}},
    {"FirstPairIntoUndefined", {{1, false, "-5"}, {2, true, "-5"}}, {{1, 3}}},
    {"TopEndUndefined", {{51, true, "-5"}}, {}},
    {"TopEndUndefinedAtZero", {{51, true, "0"}}, {}},
    // The first pair's record comes after the end rules' and before the
    // inner ones, the top end's last of all.
    {"PairsAroundTheOtherRecords",
     {{1, false, "-5"}, {3, false, "-1"}, {50, false, "0"}, {51, false, "0"}},
     {{49, 50}, {1, 2}, {1, 3}, {2, 4}, {48, 50}, {50, 51}}},
    {"PairsAtBothEnds", {{1, false, "-5"}, {51, false, "-5"}}, {{1, 2}, {50, 51}}},
};

INSTANTIATE_TEST_SUITE_P(Samples, FindCriticalTest, ::testing::ValuesIn(kCriticalCases),
                         [](const auto& test) { return std::string(test.param.name); });

// An equation that holds at every sample fills the pass with records of
// the samples' own rules; the top end's record comes on top and is not
// counted among them.
TEST(FindCritical, PairRecordsAreNotCounted) {
  SolverHarness harness(SquareMinusTwo(), "1", "51");
  SolverContext& context = harness.context();
  LoadRisingLine(context);
  for (int i = 1; i <= kTopEnd; ++i) Sample(context, i).Y = Real();
  EXPECT_EQ(context.FindCritical(CriticalStatus::Coarse), SolverContext::kSamples);
  EXPECT_EQ(context.CriticalCount, SolverContext::kSamples + 1);

  LoadRisingLine(context);
  context.Point(1).Y = R("-5");
  context.TopEnd.Y = R("-5");
  EXPECT_EQ(context.FindCritical(CriticalStatus::Coarse), 0);
}

TEST(FindCritical, TurnOfTheSlopeIsMarked) {
  SolverHarness harness(SquareMinusTwo(), "1", "51");
  SolverContext& context = harness.context();
  LoadRisingLine(context);
  context.Point(30).Slope = Real::FromInt(-1);
  context.FindCritical(CriticalStatus::Coarse);
  ASSERT_EQ(context.CriticalCount, 2);  // the turns at samples 29 and 30
  EXPECT_EQ(context.Critical(1).LowX, Real::FromInt(28));
  EXPECT_EQ(context.Critical(2).LowX, Real::FromInt(29));
  EXPECT_EQ(context.Critical(2).Status, CriticalStatus::Coarse);
}

TEST(FindCritical, UndefinedSampleFeedsTheSlopesBesideIt) {
  SolverHarness harness(Rpn({Num("1"), Var(1), Op(kDivide)}), "-2", "2");
  SolverContext& context = harness.context();
  context.LoadPoints(context.Range.Low, context.Range.High);
  EXPECT_FALSE(context.Point(25).Undefined);
  EXPECT_TRUE(context.Point(26).Undefined);  // evaluated at 0
  EXPECT_FALSE(context.Point(27).Undefined);
  EXPECT_NE(context.Point(26).X, Real());
  // Both slopes beside the gap come from its failure value, 9.9E25.
  EXPECT_GT(context.Point(26).Slope, R("1E27"));
  EXPECT_LT(context.Point(27).Slope, R("-1E27"));

  context.FindCritical(CriticalStatus::Coarse);
  ASSERT_EQ(context.CriticalCount, 2);
  EXPECT_EQ(context.Critical(1).LowX, context.Point(24).X);
  EXPECT_EQ(context.Critical(2).LowX, context.Point(25).X);
}

TEST(FindCritical, LogarithmDomainEdgeIsOneRecordAcrossIt) {
  SolverHarness harness(Rpn({Var(1), Fn(kLne)}), "-5", "5");
  SolverContext& context = harness.context();
  context.LoadPoints(context.Range.Low, context.Range.High);
  context.FindCritical(CriticalStatus::Coarse);
  ASSERT_GE(context.CriticalCount, 1);
  const CriticalRecord& edge = context.Critical(1);
  EXPECT_NEAR(edge.LowX.ToDouble(), -0.2, 1e-9);
  EXPECT_NEAR(edge.HighX.ToDouble(), 0.2, 1e-9);
  EXPECT_TRUE(context.Point(26).Undefined);
  EXPECT_FALSE(context.Point(27).Undefined);
}

}  // namespace
}  // namespace tarnwhistle::testing
