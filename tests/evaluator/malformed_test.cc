// The compiler does not count operands, so the evaluator must stay inside
// its stack and its records on any item sequence. These run under the
// sanitizers too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;
using testing_postfix::MakePostfix;
using testing_postfix::Outcome;

struct MalformedCase {
  const char* name;
  const char* postfix;
  std::vector<double> values;
  Real expected;  // slot 1 when the loop stops
  bool failed;
};

class MalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, FailsWithoutTouchingMissingSlots) {
  const MalformedCase& c = GetParam();
  const Outcome outcome = Evaluate(c.postfix, c.values);
  EXPECT_EQ(outcome.value, c.expected);
  EXPECT_EQ(outcome.failed, c.failed);
}

const Real kThree = Real::FromInt(3);

INSTANTIATE_TEST_SUITE_P(
    Malformed, MalformedTest,
    testing::Values(
        MalformedCase{"EmptyExpressionIsZero", "", {}, Real(), false},
        MalformedCase{"OperatorOnEmptyStack", "+", {}, Real(), true},
        MalformedCase{"OperatorOnOneOperand", "X +", {3}, kThree, true},
        MalformedCase{"NegationOnEmptyStack", "!", {}, Real(), true},
        MalformedCase{"FunctionOnEmptyStack", "SIN", {}, Real(), true},
        // What X^-2 compiles to: the power comes before its exponent.
        MalformedCase{"PowerBeforeItsExponent", "X ^ 2 !", {3}, kThree, true},
        MalformedCase{"UnusedOperatorCodeSix", "X 2 ?", {3}, kThree, true},
        MalformedCase{"OperatorCodeZero", "X 2 op:0", {3}, kThree, true},
        MalformedCase{"OperatorCodeNegative", "X 2 op:-1", {3}, kThree, true},
        MalformedCase{"FunctionNumberZero", "X fn:0", {3}, kThree, true},
        MalformedCase{"FunctionNumberSeventeen", "X fn:17", {3}, kThree, true},
        MalformedCase{"VariableEntryZero", "var:0", {}, Real(), true},
        MalformedCase{"VariableEntryTwentyOne", "var:21", {}, Real(), true},
        MalformedCase{"UnknownKind", "X kind:9 +", {3}, kThree, true},
        MalformedCase{"OperandsLeftOver", "X 1 2", {3}, kThree, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

std::string Repeated(const std::string& token, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += token + " ";
  return text;
}

TEST(DeepStackTest, FiftyOperandsSummed) {
  const Outcome outcome = Evaluate(MakePostfix(Repeated("1", 50) + Repeated("+", 49)));
  EXPECT_EQ(outcome.value, Real::FromInt(50));
  EXPECT_FALSE(outcome.failed);
}

TEST(DeepStackTest, NinetyNinePushesFitBeforeTheEndMark) {
  const Outcome outcome = Evaluate(MakePostfix("2 " + Repeated("1", 98)));
  EXPECT_EQ(outcome.value, Real::FromInt(2));
  EXPECT_FALSE(outcome.failed);
}

// All 100 places hold items: the loop stops at the last place instead of
// reading past the expression.
TEST(DeepStackTest, NoEndMarkFails) {
  const Outcome pushes = Evaluate(MakePostfix("2 " + Repeated("1", 99), false));
  EXPECT_EQ(pushes.value, Real::FromInt(2));
  EXPECT_TRUE(pushes.failed);
  const Outcome sums = Evaluate(MakePostfix("1 " + Repeated("1 +", 49) + "1", false));
  EXPECT_EQ(sums.value, Real::FromInt(50));
  EXPECT_TRUE(sums.failed);
}

}  // namespace
}  // namespace tarnwhistle
