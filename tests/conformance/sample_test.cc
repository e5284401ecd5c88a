// A seeded sample of every generated family, judged for both searches
// against the reference. A failing case prints the command line that
// reproduces it; the cases that fail today are rows of known_failures.txt,
// run by known_failures_test.cc, and are not failures here.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conformance/conformance_run.h"
#include "conformance/known_failures.h"
#include "reference/reference_equation.h"

namespace tarnwhistle::conformance {
namespace {

// Seeds 1 to kSampleCases of each family.
constexpr int kSampleCases = 25;

class Sample : public ::testing::TestWithParam<const Family*> {};

TEST_P(Sample, BothSearchesRight) {
  const std::vector<KnownFailure> known = ReadKnownFailures(TARNWHISTLE_KNOWN_FAILURES);
  const Family& family = *GetParam();
  const std::vector<Tally> rows =
      RunFamily(family, 1, kSampleCases,
                [&](const ConformanceCase& c, SearchKind kind, const Judgement& judgement) {
                  if (IsKnownFailure(known, kind, c.family, c.seed)) return;
                  ADD_FAILURE() << SearchName(kind) << "|" << c.family << "|" << c.seed << "|"
                                << judgement.detail << "\n  " << CommandLine(c, kind);
                });
  for (const Tally& row : rows) {
    // A family whose truth the reference mostly cannot decide tests nothing.
    EXPECT_GE(row.cases + row.outside, kSampleCases / 2) << SearchName(row.search);
  }
}

// The answer key itself: every change of sign (or exact 0) that the
// reference sees on a grid over the range is one of the case's roots,
// unless the stretch holds a jump or the equation holds there.
TEST_P(Sample, TruthListsEveryChangeOfSign) {
  constexpr int kGrid = 400;
  const Family& family = *GetParam();
  for (uint32_t seed = 1; seed <= kSampleCases; ++seed) {
    const std::optional<ConformanceCase> c = family.make(seed);
    if (!c) continue;
    const auto compiled = reference::CompileEquation(c->equation, c->values, c->unknown);
    ASSERT_TRUE(compiled) << compiled.error();
    const reference::ReferenceEquation equation(compiled->rpn, compiled->variables,
                                                compiled->unknown);
    const double low = reference::ValueOfText(c->low)->ToDouble();
    const double high = reference::ValueOfText(c->high)->ToDouble();
    const auto listed = [&](double a, double b) {
      if (c->holds && c->holds->first <= b && a <= c->holds->second) return true;
      return std::any_of(c->roots.begin(), c->roots.end(), [&](const TrueRoot& r) {
        return r.where.low <= b && a <= r.where.high;
      });
    };
    double a = std::min(low, high);
    const double step = std::fabs(high - low) / kGrid;
    reference::Sign sign_a = equation.SignAt(a);
    for (int i = 1; i <= kGrid; ++i) {
      const double b = std::min(low, high) + step * i;
      const reference::Sign sign_b = equation.SignAt(b);
      if (sign_a == reference::Sign::kZero) {
        EXPECT_TRUE(listed(a, a)) << "0 at " << a << "\n  " << CommandLine(*c, SearchKind::kThorough);
      }
      const bool change = (sign_a == reference::Sign::kNegative && sign_b == reference::Sign::kPositive) ||
                          (sign_a == reference::Sign::kPositive && sign_b == reference::Sign::kNegative);
      if (change) {
        const reference::BallValue over = equation.Over(reference::Ball::Between(a, b, 128), 128);
        if (!over.may_jump && !over.may_fail) {
          EXPECT_TRUE(listed(a, b)) << "sign change in [" << a << ", " << b << "]\n  "
                                    << CommandLine(*c, SearchKind::kThorough);
        }
      }
      a = b;
      sign_a = sign_b;
    }
  }
}

// The jumps' answer key against the reference's own search over the
// range: a jump and no root, except where B's digits make the step land
// exactly on 0 (seeds 56 and 58), which is that one exact root.
TEST(StepJumpFamily, TruthIsWhatTheReferenceFinds) {
  const Family* family = FamilyNamed("step, jump (no root)");
  ASSERT_NE(family, nullptr);
  int jumps = 0;
  int exact_zeros = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    const std::optional<ConformanceCase> c = family->make(seed);
    if (!c) continue;
    const auto compiled = reference::CompileEquation(c->equation, c->values, c->unknown);
    ASSERT_TRUE(compiled) << compiled.error();
    const reference::ReferenceEquation equation(compiled->rpn, compiled->variables,
                                                compiled->unknown);
    const reference::FoundRoots found =
        reference::FindRoots(equation, reference::ValueOfText(c->low)->ToDouble(),
                             reference::ValueOfText(c->high)->ToDouble());
    const std::string where = CommandLine(*c, SearchKind::kThorough);
    ASSERT_EQ(found.roots.size(), c->roots.size()) << where;
    if (c->roots.empty()) {
      EXPECT_EQ(found.jumps.size(), 1u) << where;
      ++jumps;
      continue;
    }
    ASSERT_EQ(c->roots.size(), 1u) << where;
    EXPECT_TRUE(found.roots[0].exact && c->roots[0].where.exact) << where;
    EXPECT_EQ(found.roots[0].low, c->roots[0].where.low) << where;
    ++exact_zeros;
  }
  EXPECT_EQ(exact_zeros, 2);
  EXPECT_GT(jumps, 90);
}

std::vector<const Family*> AllFamilies() {
  std::vector<const Family*> all;
  for (const Family& family : Families()) all.push_back(&family);
  return all;
}

std::string TestName(const ::testing::TestParamInfo<const Family*>& case_info) {
  std::string name;
  for (const char* c = case_info.param->name; *c != 0; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Families, Sample, ::testing::ValuesIn(AllFamilies()), TestName);

}  // namespace
}  // namespace tarnwhistle::conformance
