#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluator/evaluation.h"
#include "evaluator/point_value.h"
#include "interface/input_ended.h"
#include "postfix.h"

namespace tarnwhistle {
namespace {

using testing_postfix::Evaluate;
using testing_postfix::MakePostfix;
using testing_postfix::RunErrorOf;

// ValueByItemLoop with X (entry 1) as the unknown at `x` in the table that stays
// with the fixture between calls, as the root finder's working copy does.
class ValueByItemLoopTest : public testing::Test {
 protected:
  void Use(const char* postfix) { postfix_ = MakePostfix(postfix); }

  Outcome At(double x) {
    postfix_.variables.Entry(1).value = Real::Nearest(x);
    return ValueByItemLoop(postfix_.rpn, postfix_.variables, 1, tracer_);
  }

  Real Unknown() const { return postfix_.variables.Entry(1).value; }

  testing_postfix::Postfix postfix_;
  MemoryConsole console_;
  Tracer tracer_{console_, TraceMode::kTrace};  // only "/n" writes
};

TEST_F(ValueByItemLoopTest, UnknownWithinOneMillionthOfZeroIsZero) {
  Use("X 1 +");
  for (double x : {5e-7, -5e-7, 9.99e-7}) {
    EXPECT_EQ(At(x).value, Real::FromInt(1)) << x;
    EXPECT_EQ(Unknown(), Real()) << x;
  }
  for (double x : {1e-6, -1e-6}) {
    EXPECT_EQ(At(x).value, Real::FromInt(1) + Real::Nearest(x)) << x;
    EXPECT_EQ(Unknown(), Real::Nearest(x)) << x;
  }
}

TEST_F(ValueByItemLoopTest, OnlyTheUnknownIsTakenNearZero) {
  postfix_ = MakePostfix("X Y +");
  postfix_.variables.Entry(2).value = Real::Nearest(5e-7);
  EXPECT_EQ(At(2).value, Real::FromInt(2) + Real::Nearest(5e-7));
  EXPECT_EQ(postfix_.variables.Entry(2).value, Real::Nearest(5e-7));
}

TEST_F(ValueByItemLoopTest, NothingCarriesOverBetweenCalls) {
  // A failure leaves 9.9e25 in slot 2 and a deep stack behind; the next
  // calls start afresh.
  Use("2 1 X / +");
  const Outcome failing = At(0);
  const Outcome good = At(4);
  EXPECT_TRUE(failing.failed);
  EXPECT_FALSE(good.failed);
  EXPECT_EQ(good.value, Real::Nearest(2.25));
  const Outcome again = At(0);
  EXPECT_EQ(again.value, failing.value);
  EXPECT_EQ(again.failed, failing.failed);
  EXPECT_EQ(At(4).value, good.value);
}

TEST_F(ValueByItemLoopTest, LeavesTheExpressionAndOtherEntriesAlone) {
  Use("X X * 3 SIN +");
  const testing_postfix::Postfix before = postfix_;
  At(1.5);
  for (int place = 1; place <= RpnExpression::kPlaces; ++place) {
    EXPECT_EQ(postfix_.rpn.Place(place).kind, before.rpn.Place(place).kind);
    EXPECT_EQ(postfix_.rpn.Place(place).value, before.rpn.Place(place).value);
  }
  EXPECT_EQ(Unknown(), Real::Nearest(1.5));
  EXPECT_TRUE(console_.transcript().empty());
}

// With "/n" every operator writes its line and waits; the values and flags
// must be those of the same loop without it, failures and partial values
// included.
TEST(SingleSteppingTest, SameResultsAsWithoutIt) {
  const char* const kExpressions[] = {
      "3 X * X * X * 2 X * X * ! + 5 X * + 7 ! +", "2 1 X / +", "5 X /", "X 2 - 3 ^",
      "X -2 ^", "X 1 2 3", "X +", "2 X ? 1 +", "X SQR 1 X / +", "1 X - X 3 + /",
      // An operand on an operand: functions, negation, power, a zero
      // divisor and unknown items with two cached.
      "2 X LNE +", "2 X SIN *", "2 X ! -", "2 X 3 ^ *", "X 0 / 1 +", "1 X 0 /",
      "1 X fn:0", "1 X op:6", "1 X kind:9", "1 X var:0",
      // Deeper stacks, and the first item an operator.
      "1 2 3 X + + +", "X 1 X 2 X 3 / / / / /", "+ X", "X ! ! 2 ! -"};
  for (const char* expression : kExpressions) {
    for (double x : {-2.0, 0.0, 0.5, 3.0}) {
      const Outcome plain = Evaluate(expression, {x});
      testing_postfix::Postfix postfix = MakePostfix(expression);
      postfix.variables.Entry(1).value = Real::Nearest(x);
      MemoryConsole console(std::vector<std::string>(20, ""));
      const Tracer stepping(console, TraceMode::kSingleStep);
      const Outcome stepped = ValueByItemLoop(postfix.rpn, postfix.variables, 1, stepping);
      EXPECT_EQ(stepped.value, plain.value) << expression << " at " << x;
      EXPECT_EQ(stepped.failed, plain.failed) << expression << " at " << x;
    }
  }
}

struct ErrorCase {
  const char* name;
  const char* postfix;
  std::vector<double> values;
};

class ArithmeticErrorTest : public testing::TestWithParam<ErrorCase> {};

// Failures that no guard catches fail the point as a guarded failure does:
// the failure value and the flag, whatever slot 1 held, and no run-time
// error reaches the search.
TEST_P(ArithmeticErrorTest, FailsThePoint) {
  const ErrorCase& c = GetParam();
  Outcome outcome{Real(), false};
  EXPECT_EQ(RunErrorOf([&] { outcome = Evaluate(c.postfix, c.values); }), 0);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.value, kFailureValue);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ArithmeticErrorTest,
    testing::Values(
        ErrorCase{"ProductOverflow", "X X *", {1e20}},
        ErrorCase{"SumOverflow", "1e38 1e38 +", {}},
        ErrorCase{"DifferenceOverflow", "1e38 ! 1e38 -", {}},
        ErrorCase{"TinyDivisorOverflow", "10 1e-38 /", {}},
        ErrorCase{"ExpOverflow", "X EXP", {88.1}},
        ErrorCase{"PowerOverflow", "10 40 ^", {}},
        ErrorCase{"PowerOverflowOfPositiveBaseAnyExponent", "2 3e9 ^", {}},
        ErrorCase{"PowerOverflowBeyondTheReals", "10 X ^", {1e38}},
        ErrorCase{"FractionPowerOverflowBeyondTheReals", "0.1 X ^", {-1e38}},
        ErrorCase{"NegativeBaseExponentBeyond32Bits", "X 3e9 ^", {-2}},
        ErrorCase{"NegativeBaseNegativeExponentBeyond32Bits", "X -3e9 ^", {-2}},
        ErrorCase{"ErrorAfterAGoodStep", "1 X / 89 EXP +", {2}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(ArithmeticErrorTest, NextPointStartsAfresh) {
  testing_postfix::Postfix postfix = MakePostfix("X EXP 1 +");
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  postfix.variables.Entry(1).value = Real::FromInt(100);
  EXPECT_TRUE(ValueByItemLoop(postfix.rpn, postfix.variables, 1, tracer).failed);
  postfix.variables.Entry(1).value = Real();
  const Outcome next = ValueByItemLoop(postfix.rpn, postfix.variables, 1, tracer);
  EXPECT_EQ(next.value, Real::FromInt(2));
  EXPECT_FALSE(next.failed);
}

// What the console reports is no failure of the point: it still ends the
// run. Here the single-step pause after the overflow finds no more input.
TEST(ArithmeticErrorTest, ConsoleEndsPassThrough) {
  testing_postfix::Postfix postfix = MakePostfix("X X *");
  postfix.variables.Entry(1).value = Real::Nearest(1e20);
  MemoryConsole console;  // nothing typed
  const Tracer stepping(console, TraceMode::kSingleStep);
  EXPECT_THROW(ValueByItemLoop(postfix.rpn, postfix.variables, 1, stepping), InputEnded);
}

}  // namespace
}  // namespace tarnwhistle
