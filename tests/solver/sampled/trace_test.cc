// A whole small search with "/t": every trace line, with the progress marks
// where they fall between them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "compiler/make_expression.h"
#include "interface/null_console.h"
#include "numbers/decimal.h"
#include "solver/sampled/sampled_search.h"
#include "solver/search.h"
#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

std::string TestData(const std::string& name) {
  std::string path = __FILE__;
  path = path.substr(0, path.rfind('/')) + "/testdata/" + name;
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// X-5.1=0 from 0 to 10: one coarse record, one fine record, two Newton
// steps. The marks of the coarse pass and the refinement come right after
// the last "  Points " line of the coarse pass.
TEST(Trace, WholeSearchWritesEveryLine) {
  SolverHarness harness(XMinus("5.1"), "0", "10", "/t");
  harness.context().Run();
  const std::string expected = TestData("trace_x_minus_5_1.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(harness.transcript(), expected);
}

// Searches whose traces, with the one above, hold every kind of line.
struct TraceCase {
  const char* name;
  const char* equation;
  const char* low;
  const char* high;
  const char* file;
};

const TraceCase kTraceCases[] = {
    // Two roots 1E-5 either side of 0: a turn halved (Bin), crossings
    // halved on the sign (Sign), candidates that settle 1E-5 away, and the
    // samples below -0.5, where SQR fails.
    {"SignSearchAndFailedSamples", "X^2-0.0000000001+0*SQR(X+0.5)=0", "-1", "1",
     "trace_sign_search.txt"},
    // A turn within the zero test that is no root, and a top end that
    // fails.
    {"NoRootNearAndFailedTopEnd", "X^2+0.0000001+0/(X-1)=0", "-1", "1", "trace_no_root_near.txt"},
};

class TraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceTest, WritesTheLinesOfEveryStep) {
  const TraceCase& c = GetParam();
  const std::string expected = TestData(c.file);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(TraceOfSearch(SearchKind::kDefault, c.equation, c.low, c.high), expected);
}

INSTANTIATE_TEST_SUITE_P(Searches, TraceTest, ::testing::ValuesIn(kTraceCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Trace, NoSwitchNoLines) {
  SolverHarness harness(XMinus("5.1"), "0", "10");
  harness.context().Run();
  EXPECT_EQ(harness.transcript(), "Looking for solutions ...:\n");
}

}  // namespace
}  // namespace tarnwhistle::testing
