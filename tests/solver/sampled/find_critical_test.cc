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
  bool failed;
  const char* y;
};

struct CriticalCase {
  const char* name;
  std::vector<Change> changes;
  // Each record as the numbers of its two samples.
  std::vector<std::pair<int, int>> records;
};

// Sample 51 stands for the top end.
constexpr int kTopEnd = SampledSearch::kSamples + 1;

SamplePoint& Sample(SampledSearch& context, int number) {
  return SolverContextTestPeer::Sample(context, number);
}

// A rising line well above zero: X = i, Y = 10 + i, slope 1 (0 for sample 1),
// up to the top end at 51. Alone it has no critical place.
void LoadRisingLine(SampledSearch& context) {
  for (int i = 1; i <= kTopEnd; ++i) {
    Sample(context, i) = {Real::FromInt(i), Real::FromInt(10 + i), Real::FromInt(i == 1 ? 0 : 1),
                          false};
  }
}

class FindCriticalTest : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(FindCriticalTest, MarksTheSamplesAroundEachPlace) {
  SolverHarness harness(SquareMinusTwo(), "1", "51");
  SampledSearch& context = harness.context();
  LoadRisingLine(context);
  for (const Change& change : GetParam().changes) {
    Sample(context, change.sample).failed = change.failed;
    Sample(context, change.sample).y = R(change.y);
  }
  context.FindCritical(CriticalStatus::kFine);

  const auto& expected = GetParam().records;
  ASSERT_EQ(context.critical_count_for_testing(), static_cast<int>(expected.size()));
  for (size_t r = 0; r < expected.size(); ++r) {
    const CriticalRecord& record = context.CriticalForTesting(static_cast<int>(r) + 1);
    const SamplePoint& low = Sample(context, expected[r].first);
    const SamplePoint& high = Sample(context, expected[r].second);
    EXPECT_EQ(record.low_x, low.x) << r;
    EXPECT_EQ(record.high_x, high.x) << r;
    EXPECT_EQ(record.low_y, low.y) << r;
    EXPECT_EQ(record.high_y, high.y) << r;
    EXPECT_EQ(record.low_slope, low.slope) << r;
    EXPECT_EQ(record.high_slope, high.slope) << r;
    EXPECT_EQ(record.status, CriticalStatus::kFine) << r;
  }
}

const CriticalCase kCriticalCases[] = {
    {"NothingHappens", {}, {}},
    // Leaving and re-entering the domain are both marked.
    {"OneFailedSample", {{10, true, "0"}}, {{8, 10}, {9, 11}}},
    {"TwoFailedSamples", {{10, true, "0"}, {11, true, "0"}}, {{8, 10}, {10, 12}}},
    // A failed sample's value is never looked at, even when it is 0.
    {"FailedEndsAreNotNearZero", {{1, true, "0"}, {2, true, "0"}, {50, true, "0"}},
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
    // A near-zero end is a place of its own already; a failed one
    // tells nothing.
    {"FirstPairFromNearZero", {{1, false, "-0.0000009"}}, {{1, 2}}},
    {"LastPairFromNearZero", {{50, false, "0"}, {51, false, "-5"}}, {{49, 50}, {48, 50}}},
    {"FirstPairIntoFailed", {{1, false, "-5"}, {2, true, "-5"}}, {{1, 3}}},
    {"TopEndFailed", {{51, true, "-5"}}, {}},
    {"TopEndFailedAtZero", {{51, true, "0"}}, {}},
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
  SampledSearch& context = harness.context();
  LoadRisingLine(context);
  for (int i = 1; i <= kTopEnd; ++i) Sample(context, i).y = Real();
  EXPECT_EQ(context.FindCritical(CriticalStatus::kCoarse), SampledSearch::kSamples);
  EXPECT_EQ(context.critical_count_for_testing(), SampledSearch::kSamples + 1);

  LoadRisingLine(context);
  Sample(context, 1).y = R("-5");
  Sample(context, kTopEnd).y = R("-5");
  EXPECT_EQ(context.FindCritical(CriticalStatus::kCoarse), 0);
}

TEST(FindCritical, TurnOfTheSlopeIsMarked) {
  SolverHarness harness(SquareMinusTwo(), "1", "51");
  SampledSearch& context = harness.context();
  LoadRisingLine(context);
  Sample(context, 30).slope = Real::FromInt(-1);
  context.FindCritical(CriticalStatus::kCoarse);
  ASSERT_EQ(context.critical_count_for_testing(), 2);  // the turns at samples 29 and 30
  EXPECT_EQ(context.CriticalForTesting(1).low_x, Real::FromInt(28));
  EXPECT_EQ(context.CriticalForTesting(2).low_x, Real::FromInt(29));
  EXPECT_EQ(context.CriticalForTesting(2).status, CriticalStatus::kCoarse);
}

TEST(FindCritical, FailedSampleFeedsTheSlopesBesideIt) {
  SolverHarness harness(Rpn({Num("1"), Var(1), Op(kDivide)}), "-2", "2");
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  EXPECT_FALSE(context.PointForTesting(25).failed);
  EXPECT_TRUE(context.PointForTesting(26).failed);  // evaluated at 0
  EXPECT_FALSE(context.PointForTesting(27).failed);
  EXPECT_NE(context.PointForTesting(26).x, Real());
  // Both slopes beside the gap come from its failure value, 9.9E25.
  EXPECT_GT(context.PointForTesting(26).slope, R("1E27"));
  EXPECT_LT(context.PointForTesting(27).slope, R("-1E27"));

  context.FindCritical(CriticalStatus::kCoarse);
  ASSERT_EQ(context.critical_count_for_testing(), 2);
  EXPECT_EQ(context.CriticalForTesting(1).low_x, context.PointForTesting(24).x);
  EXPECT_EQ(context.CriticalForTesting(2).low_x, context.PointForTesting(25).x);
}

TEST(FindCritical, LogarithmDomainEdgeIsOneRecordAcrossIt) {
  SolverHarness harness(Rpn({Var(1), Fn(kLne)}), "-5", "5");
  SampledSearch& context = harness.context();
  context.LoadPoints(context.range_for_testing().low, context.range_for_testing().high);
  context.FindCritical(CriticalStatus::kCoarse);
  ASSERT_GE(context.critical_count_for_testing(), 1);
  const CriticalRecord& edge = context.CriticalForTesting(1);
  EXPECT_NEAR(edge.low_x.ToDouble(), -0.2, 1e-9);
  EXPECT_NEAR(edge.high_x.ToDouble(), 0.2, 1e-9);
  EXPECT_TRUE(context.PointForTesting(26).failed);
  EXPECT_FALSE(context.PointForTesting(27).failed);
}

}  // namespace
}  // namespace tarnwhistle::testing
