// The check of a list that the default search would leave without a hint
// against the thorough search's proof: which lists it takes as complete.
#include "solver/sampled/list_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "compiler/make_expression.h"
#include "interface/null_console.h"
#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

struct ListCase {
  const char* name;
  const char* equation;
  const char* low;
  const char* high;
  std::vector<const char*> list;  // as the default search might have listed it
  bool complete;
};

bool Checked(const ListCase& c) {
  NullConsole quiet_console;
  LongString equation(c.equation);
  RpnExpression rpn;
  VariableTable variables;
  EXPECT_TRUE(
      MakeExpression(equation, rpn, variables, Tracer(quiet_console, TraceMode::kOff)).ok())
      << c.equation;
  SolutionList list;
  for (const char* value : c.list) list.Solution(++list.count) = R(value);
  return ListProvenComplete(Problem(rpn, variables, 1, {R(c.low), R(c.high)}), list);
}

TEST(ListProvenComplete, TakesAListAsCompleteOnlyWhereItShowsEveryProvenRoot) {
  const ListCase cases[] = {
      {"BothRoots", "X^2-2=0", "-10", "10", {"-1.41421356", "1.41421356"}, true},
      {"OneRootLeftOut", "X^2-2=0", "-10", "10", {"1.41421356"}, false},
      {"NoRootListed", "X^2-2=0", "0", "10", {}, false},
      {"NoRootInTheRange", "X^2+2=0", "-10", "10", {}, true},
      // Within half a unit of the fifth decimal: the list shows 1.41421.
      {"ShownToFiveDecimals", "X^2-2=0", "0", "10", {"1.414211"}, true},
      {"OffInTheFifthDecimal", "X^2-2=0", "0", "10", {"1.41423"}, false},
      // 1E12 to the 11 digits that are shown, though 8 Reals off.
      {"LargeRootToItsDigits", "X^2=1E24", "0", "1E13", {"1000000000008"}, true},
      // An expanded cubic, whose bounds stay loose beside its roots.
      {"ExpandedCubic", "X^3-2*X=1", "-10", "10", {"-1", "-0.6180340", "1.6180340"}, true},
      {"ExpandedCubicOffInTheFifth", "X^3-2*X=1", "-10", "10", {"-1", "-0.6180340", "1.61804"},
       false},
      // Inside the zero test, an entry stands for the one root nearest it,
      // where the proof shows one root alone there.
      {"OneRootInsideTheZeroTest", "X^3-X*0.000001=0", "-1", "1",
       {"-0.001", "0.0000001", "0.005"}, true},
      {"StandsForOneRootOnly", "X^3-X*0.000001=0", "-1", "1", {"0.0000001", "0.005"}, false},
      // A flat root that the proof cannot tell from a cluster: the entry
      // must show all of its stretch.
      {"FlatRootShown", "X^3=0", "-1", "1", {"0.000002"}, true},
      {"FlatRootInsideTheZeroTestOnly", "X^3=0", "-1", "1", {"0.005"}, false},
      // Both roots of a close pair lie within five decimals of the entry.
      {"ClosePairShownByOne", "(X-1)*(X-1.000003)=0", "0", "2", {"1.0000015"}, true},
      {"ClosePairMerged", "(X-1)*(X-1.00002)=0", "0", "2", {"1.00001"}, false},
      {"ClosePairListed", "(X-1)*(X-1.00002)=0", "0", "2", {"1", "1.00002"}, true},
      // More roots than a list holds: no list of the default search is complete.
      {"MoreThanTwenty", "SIN(X)=0", "1", "100", {"3.14159265", "6.28318531"}, false},
      // The equation holds from 0 up: the proof cannot tell that from a
      // cluster of roots, which no list shows.
      {"Holds", "ABS(X)-X=0", "-5", "5", {"2"}, false},
      {"HoldsNotShown", "ABS(X)-X=0", "-5", "5", {}, false},
  };
  for (const ListCase& c : cases) EXPECT_EQ(Checked(c), c.complete) << c.name;
}

}  // namespace
}  // namespace tarnwhistle::testing
