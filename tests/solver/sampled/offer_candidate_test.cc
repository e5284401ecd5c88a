// The recording rule: inside the range, ends included, and not within
// rounding of an earlier solution. Offered outside a record, a candidate is
// taken as it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

struct OfferCase {
  const char* name;
  const char* low;
  const char* high;
  std::vector<const char*> offers;
  std::vector<double> kept;
};

class OfferCandidateTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferCandidateTest, KeepsWhatPassesTheRule) {
  const OfferCase& c = GetParam();
  SolverHarness harness(SquareMinusTwo(), c.low, c.high);
  for (const char* offer : c.offers) harness.context().OfferCandidate(R(offer));
  EXPECT_THAT(harness.SolutionValues(), ::testing::Pointwise(::testing::DoubleNear(1e-9), c.kept));
  EXPECT_EQ(harness.transcript(), std::string(c.kept.size(), ':'));
}

const OfferCase kOfferCases[] = {
    {"BothEndsBelongToTheRange", "-1", "1", {"-1", "1"}, {-1, 1}},
    {"JustOutside", "-1", "1", {"-1.00001", "1.00001"}, {}},
    {"EndsTypedHighToLow", "1", "-1", {"0", "1", "-1", "1.00001", "-1.00001"}, {0, 1, -1}},
    // The first one stays; the later ones within rounding of it are
    // dropped, and those a thousandth away are roots of their own.
    {"DuplicatesWithinRounding", "-1", "1",
     {"0.5", "0.500000000001", "0.499999999999", "0.5009", "0.4991", "0.50090000000001"},
     {0.5, 0.5009, 0.4991}},
    // Both count as 0 where the unknown does.
    {"DuplicatesInTheBandAroundZero", "-1", "1", {"0.0000009", "-0.0000009", "0.000002"},
     {0.0000009, 0.000002}},
    {"OrderOfAcceptance", "-1", "1", {"0.3", "-0.3", "0.1"}, {0.3, -0.3, 0.1}},
};

INSTANTIATE_TEST_SUITE_P(Offers, OfferCandidateTest, ::testing::ValuesIn(kOfferCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(OfferCandidate, FullListTakesNoMore) {
  SolverHarness harness(SquareMinusTwo(), "0", "100");
  for (int i = 1; i <= 21; ++i) harness.context().OfferCandidate(Real::FromInt(i));
  ASSERT_EQ(harness.solutions().count, SolutionList::kCapacity);
  EXPECT_EQ(harness.solutions().Solution(20), Real::FromInt(20));
  EXPECT_EQ(harness.transcript(), std::string(20, ':'));
}

}  // namespace
}  // namespace tarnwhistle::testing
