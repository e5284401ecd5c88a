// A whole small search with "/t": every trace line, with the progress marks
// where they fall between them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

TEST(Trace, NoSwitchNoLines) {
  SolverHarness harness(XMinus("5.1"), "0", "10");
  harness.context().Run();
  EXPECT_EQ(harness.transcript(), "Looking for solutions ...:\n");
}

}  // namespace
}  // namespace tarnwhistle::testing
