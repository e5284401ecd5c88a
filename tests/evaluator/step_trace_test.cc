#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluator/point_value.h"
#include "postfix.h"

namespace tarnwhistle {
namespace {

// ValueByItemLoop with X (entry 1) at `x` on a memory console whose keyboard
// holds `typed`.
struct Traced {
  Traced(const char* switch_text, const char* postfix, double x, std::vector<std::string> typed)
      : console(std::move(typed)) {
    testing_postfix::Postfix p = testing_postfix::MakePostfix(postfix);
    p.variables.Entry(1).value = Real::Nearest(x);
    const Tracer tracer(console, TraceModeOf(switch_text));
    const Outcome outcome = ValueByItemLoop(p.rpn, p.variables, 1, tracer);
    value = outcome.value;
    failed = outcome.failed;
  }

  MemoryConsole console;
  Real value;
  bool failed = false;
};

const std::string kBlankField(15, ' ');
const std::string kFailureText = "99000000000000000000000000.00000";

struct StepLineCase {
  const char* name;
  const char* postfix;
  double x;
  std::vector<std::string> typed;
  std::string transcript;
  bool failed;
  size_t lines_left;  // typed lines that no pause took
};

class StepLineTest : public ::testing::TestWithParam<StepLineCase> {};

// Every operator step writes its line and waits for ENTER, whose echo is
// the second line end; a failing step shows the failure value and is the
// last. Functions and operands write nothing and do not wait.
TEST_P(StepLineTest, WritesTheLinesAndStops) {
  const StepLineCase& c = GetParam();
  Traced t("/n", c.postfix, c.x, c.typed);
  EXPECT_EQ(t.console.transcript(), c.transcript);
  EXPECT_EQ(t.failed, c.failed);
  EXPECT_EQ(t.console.pending_lines(), c.lines_left);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepLineTest,
    ::testing::Values(
        StepLineCase{"Multiplication", "2 X *", 3, {""},
                     "  Op 3          2.00000        3.00000 =         6.00000\n\n", false, 0},
        StepLineCase{"FailingDivisionStops", "5 X / 1 +", 0, {"", ""},
                     "  Op 4          5.00000        0.00000 = " + kFailureText + "\n\n", true,
                     1},
        StepLineCase{"LoneNegationHasNoLeftOperand", "4 !", 0, {""},
                     "  Op 5  " + kBlankField + "        4.00000 =        -4.00000\n\n", false,
                     0},
        StepLineCase{"TooFewOperandsShowBlankAndFailureValue", "X +", 3, {""},
                     "  Op 2  " + kBlankField + "        3.00000 = " + kFailureText + "\n\n",
                     true, 0},
        StepLineCase{"FunctionsAndOperandsWriteNothing", "X SIN", 1, {""}, "", false, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// An overflow shows as a failing division does, and stops the evaluation
// there; a function that overflows writes no line of its own.
TEST(StepTraceTest, OverflowShowsFailureValueAndStops) {
  Traced t("/n", "X X * 1 +", 1e20, {"", ""});
  EXPECT_EQ(t.console.transcript(),
            "  Op 3  100000000000000000000.00000100000000000000000000.00000 = " + kFailureText +
                "\n\n");
  EXPECT_EQ(t.console.pending_lines(), 1u);
  EXPECT_TRUE(t.failed);
  EXPECT_EQ(t.value, Real::Nearest(9.9e25));

  Traced exp("/n", "X EXP 1 +", 100, {""});
  EXPECT_EQ(exp.console.transcript(), "");
  EXPECT_TRUE(exp.failed);
}

// Each line waits for its ENTER before the next step; what was typed is
// only echoed.
TEST(StepTraceTest, NegationBelowAnotherOperandThenSum) {
  Traced t("/n", "2 X ! +", 4, {"anything", ""});
  EXPECT_EQ(t.console.transcript(),
            "  Op 5          2.00000        4.00000 =        -4.00000\n"
            "anything\n"
            "  Op 2          2.00000       -4.00000 =        -2.00000\n"
            "\n");
  EXPECT_EQ(t.value, Real::FromInt(-2));
}

TEST(StepTraceTest, OtherSwitchesNeitherWriteNorWait) {
  for (const char* switch_text : {"/t", ""}) {
    Traced t(switch_text, "2 X * 1 X / +", 0, {});
    EXPECT_EQ(t.console.transcript(), "") << switch_text;
    EXPECT_TRUE(t.failed);
  }
}

}  // namespace
}  // namespace tarnwhistle
