// A break that comes while no console operation runs (a search, a proof,
// the graph's sampling) is heard by the evaluations themselves: whatever
// runs throws UserBreak at its next point or interval, once.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "evaluator/interval_expression.h"
#include "interface/user_break.h"
#include "solver/common/equation_function.h"
#include "solver/common/graph_samples.h"
#include "solver/search.h"
#include "solver/solver_harness.h"

namespace tarnwhistle {
namespace {

using testing::R;
using testing::SquareMinusTwo;

// Wraps several ways of evaluating an equation in one signature, so that a single parameterised
// test can run each of them twice. The cases share the global break_pending: the test sets it, the
// first run must throw and leave it cleared, and the second must then finish normally.
struct BreakCase {
  const char* name;
  std::function<void(const RpnExpression&, const VariableTable&, const Tracer&)> run;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

const SearchRange kRange{R("-10"), R("10")};

const BreakCase kCases[] = {
    {"DefaultSearch",
     [](const RpnExpression& rpn, const VariableTable& variables, const Tracer& tracer) {
       SolveRpnExpression(Problem(rpn, variables, 1, kRange), tracer);
     }},
    {"ThoroughSearch",
     [](const RpnExpression& rpn, const VariableTable& variables, const Tracer& tracer) {
       SolveThoroughly(Problem(rpn, variables, 1, kRange), tracer);
     }},
    {"GraphSampling",
     [](const RpnExpression& rpn, const VariableTable& variables, const Tracer&) {
       std::array<GraphSample, 640> samples;
       SampleGraph(Problem(rpn, variables, 1, kRange), samples);
     }},
    {"IntervalOfTheProof",
     [](const RpnExpression& rpn, const VariableTable& variables, const Tracer&) {
       IntervalExpression(rpn, variables, 1).Over(R("-10"), R("10"));
     }},
    {"PointAsWritten",
     [](const RpnExpression& rpn, const VariableTable& variables, const Tracer& tracer) {
       // One point is the whole run, so the break must be heard at the very first evaluation.
       EquationFunction(Problem(rpn, variables, 1, kRange), UnknownRule::kAsWritten, &tracer)
           .At(R("1"));
     }},
};

class BreakTest : public ::testing::TestWithParam<BreakCase> {
 protected:
  // The flag outlives the fixture; clearing it here, even after a failed expectation, keeps an
  // untaken break out of the next test.
  ~BreakTest() override { break_pending.store(false); }
};

TEST_P(BreakTest, EndsAtTheNextEvaluationOnce) {
  VariableTable variables;
  variables.Entry(1).name = "X";
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  const RpnExpression rpn = SquareMinusTwo();
  // Set before the run starts, so the outcome does not depend on timing.
  break_pending.store(true);
  EXPECT_THROW(GetParam().run(rpn, variables, tracer), UserBreak);
  EXPECT_FALSE(break_pending.load()) << "taken, so that it is thrown once";
  EXPECT_NO_THROW(GetParam().run(rpn, variables, tracer));
}

INSTANTIATE_TEST_SUITE_P(Everywhere, BreakTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BreakCase>& c) {
                           // GoogleTest needs unique suffixes of letters and digits, so case names
                           // cannot contain spaces.
                           return std::string(c.param.name);
                         });

}  // namespace
}  // namespace tarnwhistle
