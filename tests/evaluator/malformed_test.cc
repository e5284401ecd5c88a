// The compiler does not count operands, so the evaluator must stay inside
// its stack and its records on any item sequence. These run under the
// sanitizers too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation_case.h"
#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;
using testing_postfix::MakePostfix;

const Real kThree = Real::FromInt(3);

INSTANTIATE_TEST_SUITE_P(
    Malformed, EvaluationTest,
    testing::Values(
        EvaluationCase{"EmptyExpressionIsZero", "", {}, Real(), false},
        EvaluationCase{"OperatorOnEmptyStack", "+", {}, Real(), true},
        EvaluationCase{"OperatorOnOneOperand", "X +", {3}, kThree, true},
        EvaluationCase{"NegationOnEmptyStack", "!", {}, Real(), true},
        EvaluationCase{"FunctionOnEmptyStack", "SIN", {}, Real(), true},
        // What X^-2 compiles to: the power comes before its exponent.
        EvaluationCase{"PowerBeforeItsExponent", "X ^ 2 !", {3}, kThree, true},
        EvaluationCase{"UnusedOperatorCodeSix", "X 2 ?", {3}, kThree, true},
        EvaluationCase{"OperatorCodeZero", "X 2 op:0", {3}, kThree, true},
        EvaluationCase{"OperatorCodeNegative", "X 2 op:-1", {3}, kThree, true},
        EvaluationCase{"FunctionNumberZero", "X fn:0", {3}, kThree, true},
        EvaluationCase{"FunctionNumberSeventeen", "X fn:17", {3}, kThree, true},
        EvaluationCase{"VariableEntryZero", "var:0", {}, Real(), true},
        EvaluationCase{"VariableEntryTwentyOne", "var:21", {}, Real(), true},
        EvaluationCase{"UnknownKind", "X kind:9 +", {3}, kThree, true},
        EvaluationCase{"OperandsLeftOver", "X 1 2", {3}, kThree, false}),
    CaseName);

std::string Repeated(const std::string& token, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += token + " ";
  return text;
}

struct DeepStackCase {
  std::string postfix;
  bool end_mark;
  int value;
  bool failed;
};

// Deep stacks stay inside the 100 slots. Without an end mark in any of the
// 100 places, the loop stops at the last place instead of reading past the
// expression.
TEST(DeepStackTest, SlotOneAndFlag) {
  const DeepStackCase cases[] = {
      {Repeated("1", 50) + Repeated("+", 49), true, 50, false},
      {"2 " + Repeated("1", 98), true, 2, false},  // 99 pushes fit before the end mark
      {"2 " + Repeated("1", 99), false, 2, true},
      {"1 " + Repeated("1 +", 49) + "1", false, 50, true},
  };
  for (const DeepStackCase& c : cases) {
    const Outcome outcome = Evaluate(MakePostfix(c.postfix, c.end_mark));
    EXPECT_EQ(outcome.value, Real::FromInt(c.value)) << c.postfix;
    EXPECT_EQ(outcome.failed, c.failed) << c.postfix;
  }
}

}  // namespace
}  // namespace tarnwhistle
