// Whole thorough searches with "/t": every trace line, with the progress
// marks where they fall between them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

// Runs one search per table row and compares its complete trace with the text stored in that row.
// A row carries the equation and both bounds as strings; the test body hands them to TraceOfSearch
// with the thorough kind and expects the stored text back exactly. Rows share no state, so a new
// case needs only a new entry in the table.
struct TraceCase {
  const char* name;
  const char* equation;
  // Bounds are given as typed text, and the trace shows them in its own format: "-10" comes back
  // as -1.0000000000E+01.
  const char* low;
  const char* high;
  // Marks carry no line end, so they stand directly before the next step's text, as in ".Bracket"
  // or ":Root". A number that is not negative has a blank where the minus would be, hence the
  // double spaces.
  const char* trace;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TraceCase. Without it a failing case would be shown as the raw bytes of its pointers.
void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

// Each kind of line: the table, the steps, bands, roots, a step that finds
// nothing, the proof's own near roots and its undecided stretches.
const TraceCase kCases[] = {
    {"BracketsAndBands", "X^2-2", "-10", "10",
     "ThoroughSearch\n"
     "Looking for solutions SampleTable 1659 from -1.0000000000E+01 to  1.0000000000E+01\n"
     ".Bracket -1.4257812500E+00 : -1.4062500000E+00\n"
     ".Band -1.4142135624E+00 : -1.4142135624E+00\n"
     "Root -1.4142135624E+00\n"
     ":Bracket  1.4062500000E+00 :  1.4257812500E+00\n"
     ".Band  1.4142135624E+00 :  1.4142135624E+00\n"
     "Root  1.4142135624E+00\n"
     ":\n"},
    {"TouchThatIsNoRootAndARunOfZeros", "INT(X)-2", "0", "5",
     "ThoroughSearch\n"
     "Looking for solutions SampleTable 1399 from  0.0000000000E+00 to  5.0000000000E+00\n"
     ".Touch  9.9999904633E-01 :  1.0000085831E+00\n"
     ".NoRoot\n"
     "ZeroRun  1.9970703125E+00 :  3.0029296875E+00\n"
     ".Band  2.0000000000E+00 :  3.0000000000E+00\n"
     "\n"},
    {"NearRootsThatTheProofFinds", "COS(X)-1", "-10", "10",
     "ThoroughSearch\n"
     "Looking for solutions SampleTable 1803 from -1.0000000000E+01 to  1.0000000000E+01\n"
     ".Touch -6.2832069397E+00 : -6.2831687927E+00\n"
     ".Band -6.2831862609E+00 : -6.2831843535E+00\n"
     "Root -6.2831862609E+00 : -6.2831843534E+00\n"
     ":ZeroRun -1.2392546439E-06 :  1.2392546439E-06\n"
     ".Band -9.5373252229E-07 :  9.5373252229E-07\n"
     "Root -9.5373252229E-07 :  9.5373252229E-07\n"
     ":Touch  6.2831687927E+00 :  6.2832069397E+00\n"
     ".Band  6.2831843535E+00 :  6.2831862609E+00\n"
     "Root  6.2831843534E+00 :  6.2831862609E+00\n"
     ":NearRoot -6.2831866741E+00 : -6.2831839919E+00\n"
     ":Root -1.2392546439E-06 :  1.2392546439E-06\n"
     ":NearRoot  6.2831839919E+00 :  6.2831866741E+00\n"
     ":\n"},
    {"UndecidedStretch", "(X-2)/LNE(X/2)-2", "1.5", "3",
     "ThoroughSearch\n"
     "Looking for solutions SampleTable 1025 from  1.5000000000E+00 to  3.0000000000E+00\n"
     ".Bracket  1.9995117188E+00 :  2.0009765625E+00\n"
     ".NoRoot\n"
     "No decision from  1.9980468750E+00 to  2.0024414063E+00\n"
     "\n"},
};

class ThoroughTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(ThoroughTraceTest, WritesTheLinesOfEveryStep) {
  const TraceCase& c = GetParam();
  EXPECT_EQ(TraceOfSearch(SearchKind::kThorough, c.equation, c.low, c.high), c.trace);
}

// The row's name ends the test's full name, as in
// Searches/ThoroughTraceTest.WritesTheLinesOfEveryStep/BracketsAndBands, so it must be unique in
// the table and hold only letters, digits and '_'.
INSTANTIATE_TEST_SUITE_P(Searches, ThoroughTraceTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tarnwhistle::testing
