// A seeded sample of every generated family, judged for both searches
// against the reference. A failing case prints the command line that
// reproduces it; the cases that fail today are rows of known_failures.txt,
// run by known_failures_test.cc, and are not failures here.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conformance/conformance_run.h"
#include "conformance/known_failures.h"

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
