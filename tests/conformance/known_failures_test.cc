// Today's failures of the two searches, one test per row of
// known_failures.txt. A row that still fails is skipped with its reason,
// so the summary shows it; a row that now passes fails, asking for its
// row to be deleted.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conformance/conformance_run.h"
#include "conformance/known_failures.h"

namespace tarnwhistle::conformance {
namespace {

class KnownFailureRow : public ::testing::TestWithParam<KnownFailure> {};

TEST_P(KnownFailureRow, StillFails) {
  const KnownFailure& row = GetParam();
  if (row.line == 0) GTEST_SKIP() << "no known failures";
  const Family* family = FamilyNamed(row.family);
  ASSERT_NE(family, nullptr) << "line " << row.line << ": no family " << row.family;
  const SearchKind kind = row.search == "default" ? SearchKind::kDefault : SearchKind::kThorough;
  const std::optional<ConformanceCase> c = family->make(row.seed);
  ASSERT_TRUE(c) << "line " << row.line << ": the reference cannot decide this case";
  const Judgement judgement = Judge(*c, kind);
  if (judgement.Fault(kind)) {
    GTEST_SKIP() << "known failure (known_failures.txt line " << row.line << "): "
                 << judgement.detail << "\n  " << CommandLine(*c, kind);
  }
  FAIL() << "now right: delete line " << row.line << " of known_failures.txt\n  "
         << CommandLine(*c, kind);
}

std::vector<KnownFailure> Rows() {
  std::vector<KnownFailure> rows = ReadKnownFailures(TARNWHISTLE_KNOWN_FAILURES);
  // A test program with no case at all fails to instantiate.
  if (rows.empty()) rows.push_back({"none", "", 0, "", 0});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<KnownFailure>& case_info) {
  std::string name = case_info.param.search + "_";
  for (const char c : case_info.param.family) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name + "_" + std::to_string(case_info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Rows, KnownFailureRow, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
}  // namespace tarnwhistle::conformance
