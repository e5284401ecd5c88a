#include "solver/common/equation_function.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_console.h"
#include "support/rpn_items.h"

namespace tarnwhistle {
namespace {

using test_support::Num;
using test_support::Op;
using test_support::R;
using test_support::Rpn;
using test_support::Var;

// X + A with A = 1: the unknown's rule decides what an X within 1E-6 of 0
// is, and single stepping runs the item loop, which writes its steps, to
// the same value.
TEST(EquationFunctionTest, TheUnknownsRuleOnEitherPath) {
  const RpnExpression rpn = Rpn({Var(1), Var(2), Op(kAdd)});
  VariableTable variables;
  variables.Entry(1).name = "X";
  variables.Entry(2).name = "A";
  variables.Entry(2).value = R("1");
  const struct {
    const char* x;
    UnknownRule rule;
    bool counts_as_zero;
  } cases[] = {
      {"5E-7", UnknownRule::kNearZeroIsZero, true},
      {"-5E-7", UnknownRule::kNearZeroIsZero, true},
      {"5E-7", UnknownRule::kAsWritten, false},
      {"2E-6", UnknownRule::kNearZeroIsZero, false},
  };
  for (const auto& c : cases) {
    EquationFunction compiled(Problem(rpn, variables, 1, {}), c.rule);
    const Outcome fast = compiled.At(R(c.x));
    EXPECT_FALSE(fast.failed) << c.x;
    EXPECT_EQ(fast.value, c.counts_as_zero ? R("1") : R("1") + R(c.x)) << c.x;

    MemoryConsole console;
    console.Type("");
    const Tracer stepping(console, TraceMode::kSingleStep);
    EquationFunction items(Problem(rpn, variables, 1, {}), c.rule, &stepping);
    const Outcome stepped = items.At(R(c.x));
    EXPECT_EQ(stepped.value, fast.value) << c.x;
    EXPECT_NE(console.transcript(), "") << "the step's line";
    // The caller's table keeps its unknown.
    EXPECT_EQ(variables.Entry(1).value, Real());
  }
}

}  // namespace
}  // namespace tarnwhistle
